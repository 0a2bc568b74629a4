/*
 * Plays a timed full-screen clip as a rewarded video or an interstitial and turns its end into
 * callbacks, events, audio pauses and a count of watched videos. A view request checks the ad-free
 * state and a ready flag, stores the caller's completion and starts the clip. The clip reports
 * whether it ran to its end, and the manager passes this on as named states to two handlers, which
 * do the actual work. The states go in a fixed order: show, audio starting, audio finished, hide
 * and, for rewarded videos, the result. Both kinds share one clip object, so starting one cuts
 * short the other.
 */
#include "game/services/ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/device.h"
#include "engine/kit/ui_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/utility.h"
#include "game/services/aws_manager.h"
#include "game/services/update_checker.h"

namespace services {

namespace {

// Holds the number of videos watched since the last sync, kept in the preferences so that it
// carries on between sessions.
constexpr const char* kVideoCountKey = "rewardVideo";
constexpr int kDefaultVideosPerSync = 5;
/// The clip's canvas sits above every screen and popup of the game.
constexpr int kClipSortingOrder = 90;

// Without a data manager the player counts as not ad-free.
bool AdFree() {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    return owner && owner->Gamedata().Variables().AdFree() != 0;
}

void PauseAudio(bool pause) {
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get()) audio->PauseAllAudio(pause);
}

}  // namespace

// --- the built-in clip -------------------------------------------------------------------------

void AdClip::Build() {
    // Play calls this each time, but the canvas is built once and then only shown and hidden.
    if (overlay_) return;
    namespace kit = engine::kit;
    const kit::UiTheme& theme = engine::kit::UiTheme::Current();
    kit::UiScreen screen = kit::Screen("AdvertClip", kClipSortingOrder);
    screen.object->GetTransform().SetParent(&Object().GetTransform(), false);
    overlay_ = screen.object;
    engine::RectTransform& root = *screen.root;
    kit::AddImage(root.Object(), kit::UiSprites::Current().solid, theme.background);

    engine::RectTransform& art =
        kit::Place(kit::Node(root, "ClipArt"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {720, 260});
    kit::PanelParts card = kit::Panel(art);
    engine::RectTransform& lines = kit::Column(*card.content, "Lines", theme.spaceM, engine::TextAnchor::MiddleCenter);
    engine::Text& badge =
        kit::FittedLabel(lines, engine::kit::IconText(engine::kit::Icon::Crosshairs), 64, theme.accent);
    (void)badge;
    engine::Text& name = kit::FittedLabel(lines, "QUELLA MORNE", theme.titleSize, theme.text, engine::FontStyle::Bold);
    name.alignment = engine::TextAnchor::MiddleCenter;
    engine::Text& tagline = kit::FittedLabel(lines, "", theme.bodySize, theme.textMuted);
    tagline.Object().AddComponent<engine::LocalizedText>().SetTerm("AdClipTagline");

    engine::RectTransform& progress =
        kit::Place(kit::Node(root, "ClipProgress"), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 96}, {720, 40});
    kit::BarParts bar = kit::Bar(progress, theme.accent);
    progress_ = bar.fill;
    barParts_ = bar;

    engine::RectTransform& count =
        kit::Place(kit::Node(root, "ClipCountdown"), {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {360, 44});
    countdown_ = &kit::Label(count, "", theme.headingSize, theme.text, engine::TextAnchor::MiddleRight);
    countdownTerm_ = &countdown_->Object().AddComponent<engine::LocalizedText>();
    // Only stored here: the text needs its SECONDS parameter, which ShowLeft fills in before
    // applying the term.
    countdownTerm_->term = "AdEndsIn";

    engine::RectTransform& skipArea =
        kit::Place(kit::Node(root, "ClipSkip"), {1, 0}, {1, 0}, {1, 0}, {-24, 24}, {200, 56});
    kit::ButtonParts skip = kit::Button(skipArea, "SkipAd", engine::kit::ButtonStyle::Secondary);
    skip.label->Object().AddComponent<engine::LocalizedText>().SetTerm("SkipAd");
    skip.button->onClick.Add(this, [this] { Skip(); });
    skipButton_ = skip.button;
    overlay_->SetActive(false);
}

void AdClip::Play(Kind kind, std::function<void(bool)> done) {
    Build();
    // A clip still running ends as unwatched first, so its callback is called before the new one
    // takes its place.
    if (playing_) Finish(false);
    kind_ = kind;
    done_ = std::move(done);
    left_ = clipSeconds;
    playing_ = true;
    overlay_->SetActive(true);
    ShowLeft();
}

void AdClip::Skip() {
    if (playing_) Finish(false);
}

void AdClip::Update() {
    if (!playing_) return;
    // Unscaled time keeps the countdown running while the game's time is slowed or stopped.
    left_ -= engine::Device::Current().Time().UnscaledDelta();
    if (left_ <= 0) {
        Finish(true);
        return;
    }
    ShowLeft();
}

void AdClip::ShowLeft() {
    // Rounds up, so 4.2 seconds left shows 5 and the last fraction of a second still shows 1.
    const int seconds = std::max(0, static_cast<int>(std::ceil(left_)));
    if (countdownTerm_) {
        countdownTerm_->parameters = {{"SECONDS", std::to_string(seconds)}};
        countdownTerm_->Apply();
    }
    // The bar fills as time passes: with a 10 second clip and 4 left it stands at 1 - 0.4 = 0.6.
    // The test avoids dividing by a zero length.
    if (clipSeconds > 0) barParts_.SetValue(1 - std::clamp(left_ / clipSeconds, 0.f, 1.f));
}

// The state is cleared and the callback moved out before it is called, so the callback may start
// another clip without having its new state wiped afterwards. The explicit null is needed because
// a moved-from std::function has an unspecified content.
void AdClip::Finish(bool watched) {
    playing_ = false;
    if (overlay_) overlay_->SetActive(false);
    std::function<void(bool)> done = std::move(done_);
    done_ = nullptr;
    if (done) done(watched);
}

// --- the manager -------------------------------------------------------------------------------

engine::Static<engine::Ref<HeyzapAdManager>> HeyzapAdManager::Instance;
engine::Static<engine::Event<void()>> HeyzapAdManager::adOpened;
engine::Static<engine::Event<void()>> HeyzapAdManager::adClosed;
engine::Static<std::function<void()>> HeyzapAdManager::completeInterstitialSeen;
engine::Static<HeyzapAdManager::RewardVideoSeen> HeyzapAdManager::incompleteRewardVideoClosed;

void HeyzapAdManager::Awake() { foundation::Utility::InitializeSingleton(Instance, *this, true); }

void HeyzapAdManager::Start() {
    // A component that is not the registered instance adds no clip and requests nothing.
    if (Instance.Get().Get() != this) return;
    if (!clip_) clip_ = &Object().AddComponent<AdClip>();
    RequestRewardBasedVideo();
    RequestInterstitial();
}

// Adds the clip on first use if Start has not done so; Start in turn keeps one that already
// exists.
AdClip& HeyzapAdManager::Clip() {
    if (!clip_) clip_ = &Object().AddComponent<AdClip>();
    return *clip_;
}

void HeyzapAdManager::ViewRewardBasedVideo(std::function<void()> onComplete, std::function<void()> videoNotAvailable,
                                           bool showEvenIfAdFree, const std::string& tag) {
    // An ad-free player gets the completion at once, without a clip, unless the caller insists on
    // showing it.
    if (AdFree() && !showEvenIfAdFree) {
        if (onComplete) onComplete();
        return;
    }
    // An empty callback leaves an earlier completion stored. The new one is stored before the
    // availability check, so it also stays when no video is ready and is paid by the next one
    // watched to the end.
    if (onComplete) completedRewardBasedVideo = std::move(onComplete);
    if (IsRewardVideoAvailable()) {
        ShowRewardedClip(tag);
        return;
    }
    if (videoNotAvailable) videoNotAvailable();
    // This readies a video for a later call; the present request has already been answered as
    // unavailable.
    RequestRewardBasedVideo();
}

// Skips the ad-free check and stores nothing: a completion left from an earlier request is the one
// that runs.
void HeyzapAdManager::ViewRewardBasedVideo(const std::string& tag) {
    if (IsRewardVideoAvailable()) ShowRewardedClip(tag);
}

void HeyzapAdManager::ShowRewardedClip(const std::string& tag) {
    // Cleared before playing, so another view does not start over this clip unless a new request
    // sets the flag again.
    videoReady_ = false;
    lastTag_ = tag;
    foundation::DebugHelper::Log("Rewarded video: " + tag);
    OnRewardedVideoState("show");
    OnRewardedVideoState("audio_starting");
    // The callback holds a reference instead of the bare pointer, as the manager may be gone by
    // the time the clip ends.
    engine::Ref<HeyzapAdManager> self(this);
    Clip().Play(AdClip::Kind::Rewarded, [self](bool watched) {
        HeyzapAdManager* ads = self.Get();
        if (!ads) return;
        // Sound is resumed and adClosed raised before the result, so the reward callback runs with
        // the ad already closed.
        ads->OnRewardedVideoState("audio_finished");
        ads->OnRewardedVideoState("hide");
        // A skipped clip is a video closed before its end: it grants nothing, and its completion
        // waits for the next video watched to the end.
        ads->OnRewardedVideoState(watched ? "incentivized_result_complete" : "incentivized_result_incomplete");
    });
}

void HeyzapAdManager::ViewInterstitialAd(std::function<void()> onComplete, std::function<void()> notAvailable,
                                         bool showEvenIfAdFree, const std::string& tag) {
    if (AdFree() && !showEvenIfAdFree) {
        if (onComplete) onComplete();
        return;
    }
    if (onComplete) completeInterstitialSeen.Get() = std::move(onComplete);
    if (IsInterstitialAvailable()) {
        ShowInterstitialClip(tag);
        return;
    }
    RequestInterstitial();
    if (notAvailable) notAvailable();
}

void HeyzapAdManager::ShowInterstitialAd() {
    if (IsInterstitialAvailable()) ShowInterstitialClip({});
}

void HeyzapAdManager::ShowInterstitialClip(const std::string& tag) {
    interstitialReady_ = false;
    lastTag_ = tag;
    OnInterstitialState("show");
    OnInterstitialState("audio_starting");
    engine::Ref<HeyzapAdManager> self(this);
    // The watched flag is ignored: a skipped interstitial completes just like one seen to the end.
    Clip().Play(AdClip::Kind::Interstitial, [self](bool) {
        HeyzapAdManager* ads = self.Get();
        if (!ads) return;
        ads->OnInterstitialState("audio_finished");
        ads->OnInterstitialState("hide");
    });
}

bool HeyzapAdManager::IsRewardVideoAvailable() const { return videoReady_; }

bool HeyzapAdManager::IsInterstitialAvailable() const { return interstitialReady_; }

// Nothing is loaded: the flag takes the value of clipsAvailable at once, so while that is false no
// video becomes ready.
void HeyzapAdManager::RequestRewardBasedVideo() { videoReady_ = clipsAvailable; }

void HeyzapAdManager::RequestInterstitial() { interstitialReady_ = clipsAvailable; }

// Taken out of its slot before the call, the completion runs once, and it may request another
// video whose completion then stays stored.
void HeyzapAdManager::OnCompletedRewardBasedVideo() {
    std::function<void()> done = std::move(completedRewardBasedVideo);
    completedRewardBasedVideo = nullptr;
    if (done) done();
}

void HeyzapAdManager::OnCompleteInterstitialSeen() {
    std::function<void()> done = std::move(completeInterstitialSeen.Get());
    completeInterstitialSeen.Get() = nullptr;
    if (done) done();
}

// Runs when a rewarded clip is cut short. The callback is used up here, so it must be set again
// for each video that needs it.
void HeyzapAdManager::OnIncompletedRewardBasedVideoClosed() {
    RewardVideoSeen closed = std::move(incompleteRewardVideoClosed.Get());
    incompleteRewardVideoClosed.Get() = nullptr;
    if (closed) closed();
}

void HeyzapAdManager::OnAdOpened() { adOpened.Get()(); }

void HeyzapAdManager::OnAdClosed() { adClosed.Get()(); }

// Counts videos watched to the end and syncs on every perSync-th. With 5, a stored 4 becomes 5,
// triggers the sync and is saved as 0. Without a cloud manager the count still starts over, and
// without an update checker the default interval applies.
void HeyzapAdManager::OnRewardVideoAdWatched() {
    engine::Preferences& prefs = engine::Device::Current().Prefs();
    int count = prefs.GetInt(kVideoCountKey, 0) + 1;
    UpdateChecker* remote = UpdateChecker::Instance.Get().Get();
    const int perSync = remote ? remote->VideoWatchCountForSync() : kDefaultVideosPerSync;
    if (count >= perSync) {
        if (AWSManager* cloud = AWSManager::Instance.Get().Get()) cloud->SyncOnVideoAd();
        count = 0;
    }
    prefs.SetInt(kVideoCountKey, count);
}

// A state that matches none of these names does nothing.
void HeyzapAdManager::OnRewardedVideoState(const std::string& state) {
    if (state == "show") OnAdOpened();
    if (state == "hide") OnAdClosed();
    if (state == "fetch_failed") RequestRewardBasedVideo();
    if (state == "incentivized_result_complete") {
        // Requested before the completion runs, so a callback that asks for another video straight
        // away can find one ready. The count is updated last, after the reward has been given.
        RequestRewardBasedVideo();
        OnCompletedRewardBasedVideo();
        OnRewardVideoAdWatched();
    }
    if (state == "incentivized_result_incomplete") {
        RequestRewardBasedVideo();
        OnIncompletedRewardBasedVideoClosed();
    }
    if (state == "audio_starting") PauseAudio(true);
    if (state == "audio_finished") PauseAudio(false);
}

void HeyzapAdManager::OnInterstitialState(const std::string& state) {
    if (state == "show") OnAdOpened();
    if (state == "hide") {
        OnAdClosed();
        // Interstitials have no result state, so hiding completes them. The next one is requested
        // only after the completion callback has returned.
        OnCompleteInterstitialSeen();
        RequestInterstitial();
    }
    if (state == "fetch_failed") RequestInterstitial();
    if (state == "audio_starting") PauseAudio(true);
    if (state == "audio_finished") PauseAudio(false);
}

}  // namespace services
