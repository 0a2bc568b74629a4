#pragma once
// HeyzapAdManager: the one place the game shows adverts, rewarded videos and interstitials. It
// shows an ad when one is ready, runs the caller's completion when the ad reports done, fetches the
// next one, pauses the audio meanwhile, raises the open and close notifications, and syncs the
// progress to the cloud after every few rewarded videos.

#include <functional>
#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/kit/ui_kit.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class LocalizedText;
class Text;
}  // namespace engine

namespace services {

/// The game's own stand-in for an advert: a full-screen clip of our art for a few seconds, with a
/// countdown and a skip control. It reports whether it ran to its end.
class AdClip : public engine::Behaviour {
public:
    enum class Kind { Rewarded, Interstitial };

    float clipSeconds = 5;  ///< length of one clip

    /// Shows the clip; `done` gets true when it ran to its end, false when it was skipped.
    void Play(Kind kind, std::function<void(bool)> done);
    /// Ends the clip early.
    void Skip();
    bool Playing() const { return playing_; }
    /// Seconds left of the clip being shown.
    float Left() const { return left_; }
    void Update() override;

private:
    void Build();
    void ShowLeft();
    void Finish(bool watched);
    engine::SceneObject* overlay_ = nullptr;
    engine::Image* progress_ = nullptr;
    engine::kit::BarParts barParts_;
    engine::Text* countdown_ = nullptr;
    engine::LocalizedText* countdownTerm_ = nullptr;
    engine::Button* skipButton_ = nullptr;
    std::function<void(bool)> done_;
    Kind kind_ = Kind::Rewarded;
    float left_ = 0;
    bool playing_ = false;
};

class HeyzapAdManager : public engine::Behaviour {
public:
    using RewardVideoSeen = std::function<void()>;

    static engine::Static<engine::Ref<HeyzapAdManager>> Instance;
    /// Raised when an ad of either kind shows and hides.
    static engine::Static<engine::Event<void()>> adOpened;
    static engine::Static<engine::Event<void()>> adClosed;
    /// The interstitial's completion; run and cleared when one hides.
    static engine::Static<std::function<void()>> completeInterstitialSeen;
    /// Run once when a rewarded video is closed before its end.
    static engine::Static<RewardVideoSeen> incompleteRewardVideoClosed;

    /// The rewarded video's completion; run and cleared when watched to the end.
    std::function<void()> completedRewardBasedVideo;
    std::string publisherId;  ///< the advertising account's id
    /// Whether a fetch makes a clip ready; off stands for an advertising service with nothing to show.
    bool clipsAvailable = true;

    /// Becomes the kept instance; a later copy destroys its object.
    void Awake() override;
    /// Starts the advertising service and fetches one ad of each kind.
    void Start() override;

    void ViewRewardBasedVideo(std::function<void()> onComplete, std::function<void()> videoNotAvailable,
                              bool showEvenIfAdFree, const std::string& tag);
    void ViewRewardBasedVideo(const std::string& tag);
    void ViewInterstitialAd(std::function<void()> onComplete, std::function<void()> notAvailable, bool showEvenIfAdFree,
                            const std::string& tag);
    void ShowInterstitialAd();
    bool IsRewardVideoAvailable() const;
    bool IsInterstitialAvailable() const;
    void RequestRewardBasedVideo();
    void RequestInterstitial();
    void OnCompletedRewardBasedVideo();
    void OnCompleteInterstitialSeen();
    void OnIncompletedRewardBasedVideoClosed();
    void OnAdOpened();
    void OnAdClosed();
    /// Counts a watched video and syncs the progress every few.
    void OnRewardVideoAdWatched();

    /// The clip that stands in for the advertising service's player.
    AdClip& Clip();
    /// The placement tag of the last advert shown.
    const std::string& LastTag() const { return lastTag_; }

private:
    void ShowRewardedClip(const std::string& tag);
    void ShowInterstitialClip(const std::string& tag);
    AdClip* clip_ = nullptr;
    bool videoReady_ = false;
    bool interstitialReady_ = false;
    std::string lastTag_;
    /// The advertising service's display states, one listener per kind.
    void OnRewardedVideoState(const std::string& state);
    void OnInterstitialState(const std::string& state);
};

}  // namespace services
