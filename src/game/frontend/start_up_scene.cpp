/*
 * Takes the game from launch to the menu scene in a chain of steps. The logo movie plays first,
 * then the expansion files are ensured, and the player picks a language unless one was confirmed
 * on an earlier run. Both roads meet in DecideLoadingScreen, which raises the loading picture and
 * shortly afterwards activates the clock object. The clock's answer serves as the signal to load
 * the menu: fetched or taken from the device, it leads there, and only the first one counts.
 */
#include "game/frontend/start_up_scene.h"

#include <memory>
#include <optional>

#include "engine/core/tween.h"
#include "engine/online/http_client.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/foundation/utility.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/services/analytics.h"

namespace frontend {

namespace {

constexpr const char* kMenuScene = "Mainmenu";
constexpr const char* kLanguageSelected = "languageSelected";
// In the loading panel set 9 selects entry 2 of the temporary tips and logo 2, since those sets
// count from 7.
constexpr int kStartUpLoadingSet = 9;
constexpr float kClockDelay = 0.5f;
constexpr float kLanguageFade = 0.5f;

/// Whether the language-change analytics is subscribed on this device; it never goes away.
engine::Static<bool> languageLogged;

/// The device's offset from UTC, to the minute.
engine::TimeSpan LocalOffset() {
    // The two clock readings are taken a moment apart, so the difference can miss the whole minute
    // slightly. The cast cuts toward zero, hence the half with the matching sign: 119.9999 becomes
    // 120 and -300.0001 becomes -300.
    const double minutes = (engine::DateTime::Now() - engine::DateTime::UtcNow()).TotalMinutes();
    return engine::TimeSpan::FromMinutes(
        static_cast<double>(static_cast<long long>(minutes + (minutes < 0 ? -0.5 : 0.5))));
}

}  // namespace

engine::Static<engine::Ref<InternetTime>> InternetTime::Instance;

// --- the logo movie ----------------------------------------------------------------------------

void LogoReveal::Start() { Play(); }

void LogoReveal::Play() {
    foundation::DebugHelper::Log("Playing " + movieName);
    // Raised before the coroutine starts, because LogoVideoPlayer polls this flag to know when it
    // may go on.
    isPlaying = true;
    StartCoroutine(Movie());
}

engine::Sequence LogoReveal::Movie() {
    // The cover stays opaque black for the whole movie; only the mark moves.
    engine::Ref<engine::CanvasGroup> screen = movieScreen;
    engine::Ref<engine::RectTransform> mark = logo;
    const float length = movieLength;
    if (screen) {
        screen->Object().SetActive(true);
        screen->alpha = 1;
    }
    engine::Ref<engine::CanvasGroup> markGroup;
    if (mark) {
        // A mark without a canvas group still grows, but does not fade.
        markGroup = mark->Object().GetComponent<engine::CanvasGroup>();
        mark->GetTransform().SetLocalScale({0.82f, 0.82f, 1});
        if (markGroup) markGroup->alpha = 0;
        auto& tweens = engine::Device::Current().Tweening();
        tweens.Scale(mark->GetTransform(), {1, 1, 1}, length * 0.8f).SetEase(engine::Ease::OutCubic);
        if (markGroup) engine::Alpha(tweens, *markGroup, 1, length * 0.25f).SetEase(engine::Ease::OutQuad);
    }
    // The two waits add up to the full length, and the fade-out fits into the second. For a movie
    // of 4 seconds the mark fades in until 1, grows until 3.2, fades out from 3 to 3.8, and the
    // cover goes at 4.
    co_await engine::RealSeconds(length * 0.75f);
    if (markGroup) engine::Alpha(engine::Device::Current().Tweening(), *markGroup, 0, length * 0.2f);
    co_await engine::RealSeconds(length * 0.25f);
    if (screen) screen->Object().SetActive(false);
    // Reached with or without a cover or mark, so the start-up steps are released in each case.
    isPlaying = false;
}

// --- the step sequence -------------------------------------------------------------------------

void LogoVideoPlayer::Start() { StartCoroutine(StartUpSteps()); }

engine::Sequence LogoVideoPlayer::StartUpSteps() {
    // The movie holds the scene as a phone's movie player does: the steps begin at its end.
    while (logoReveal && logoReveal->isPlaying) co_await engine::NextFrame();
    obbDownloader.EnsureExpansionFiles();
    co_await engine::Seconds(1);
    // An unset key reads 0, meaning no language has been confirmed yet. In that case this sequence
    // ends with the box open, and the box's OK button carries the chain on.
    if (engine::Device::Current().Prefs().GetInt(kLanguageSelected, 0) != 0) {
        DecideLoadingScreen();
    } else if (languageSelectionBox) {
        languageSelectionBox->SetActive(true);
    }
}

void LogoVideoPlayer::DecideLoadingScreen() {
    if (loadingScreen) {
        // The panel reads its set while being activated, so the number goes in first.
        loadingScreen->loadingSetNo = kStartUpLoadingSet;
        loadingScreen->Object().SetActive(true);
    }
    foundation::BehaviourExtension::InvokeAction(
        *this,
        [self = engine::Ref<LogoVideoPlayer>(this)] {
            if (self) self->GetTime();
        },
        kClockDelay);
}

void LogoVideoPlayer::GetTime() {
    // Activation is the whole request: it runs InternetTime::OnEnable, which leads on to the menu.
    if (internetTime) internetTime->SetActive(true);
}

void LogoVideoPlayer::LoadNextScene() { foundation::Utility::LoadScene(kMenuScene, false); }

void LogoVideoPlayer::OnApplicationPause(bool pauseStatus) {
    // Coming back to the foreground can run this step a second time. The clock's isLoadedOnce
    // keeps that from requesting the menu twice.
    if (!pauseStatus && _isLogoRevealPlayed) DecideLoadingScreen();
}

// --- the language box --------------------------------------------------------------------------

void SelectLanguageBox::OnEnable() {
    // The subscription is never removed, so a second one would log each language change twice. The
    // callback captures the localization object and not the box, which may be gone by then.
    if (languageLogged.Get()) return;
    languageLogged = true;
    engine::Device& device = engine::Device::Current();
    engine::Localization* texts = &device.Texts();
    texts->OnLanguageChanged([texts] { services::Analytics::LogLanguageSelection(texts->Language()); });
}

void SelectLanguageBox::Start() {
    languageBtn.clear();
    if (content) {
        engine::Transform& parent = content->GetTransform();
        for (int i = 0; i < parent.ChildCount(); ++i) {
            if (auto* button = parent.GetChild(i).Object().GetComponent<engine::Button>())
                languageBtn.emplace_back(button);
        }
    }
    // Fires the first button's click event as a press would, before the player has touched
    // anything.
    if (!languageBtn.empty() && languageBtn.front()) languageBtn.front()->onClick.Invoke();
}

void SelectLanguageBox::LanguageButtonClick(engine::Button& selectedButton) {
    const std::string& chosen = selectedButton.Object().Name();
    for (const engine::Ref<engine::Button>& button : languageBtn) {
        if (!button) continue;
        // Buttons are told apart by object name, so two with the same name would both take the
        // selected colour.
        if (auto* image = button->Object().GetComponent<engine::Image>())
            image->color = button->Object().Name() == chosen ? selectedLaguageColor : otherLanguageColor;
    }
}

void SelectLanguageBox::OnOkButtonClicked() {
    engine::Device::Current().Prefs().SetInt(kLanguageSelected, 1);
    Object().SetActive(false);
    // The fade calls back after the box has been switched off, so the callback holds the player
    // itself and needs nothing from the box.
    engine::Ref<LogoVideoPlayer> player = logoVideoPlayer;
    auto showLoading = [player] {
        if (player) player->DecideLoadingScreen();
    };
    if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get()) {
        fader->StartFadeInOut(kLanguageFade, kLanguageFade, {}, showLoading, {});
    } else {
        showLoading();
    }
}

// --- the clock ---------------------------------------------------------------------------------

engine::DateTime InternetTime::CurrentUtcTime() { return engine::DateTime::UtcNow(); }

void InternetTime::OnEnable() {
    // Has to come first: TimeReceived works through Instance, and on the road without a request it
    // is called immediately below.
    foundation::Utility::InitializeSingleton(Instance, *this, true);
    // Also a copy on its way out asks: its late value finds the menu already requested.
    if (useInternetTime) {
        // Run through Timing and not as this object's own coroutine, so the request can finish
        // after a copy has been destroyed.
        engine::Timing::Run(CurrentUTCTimeFromServer());
    } else {
        TimeReceived(engine::DateTime::UtcNow());
    }
}

engine::Sequence InternetTime::CurrentUTCTimeFromServer() {
    // Only the first step may read this object: a copy is destroyed while the request runs.
    struct Answer {
        bool done = false;
        engine::HttpResponse response;
    };
    // Shared between the callback and this sequence, so the answer stays valid for whichever of
    // them finishes last.
    auto answer = std::make_shared<Answer>();
    engine::HttpClient::Of(engine::Device::Current()).Send({.url = timeURL}, [answer](const engine::HttpResponse& r) {
        answer->response = r;
        answer->done = true;
    });
    while (!answer->done) co_await engine::Frames(2);

    std::optional<engine::DateTime> fetched;
    // A failed request and an unreadable body both leave this empty and end at the device's clock,
    // so being offline does not stop the start-up.
    if (answer->response.error.empty()) fetched = engine::DateTime::Parse(answer->response.body);
    engine::DateTime utc = engine::DateTime::UtcNow();
    if (fetched) {
        // A time not marked as UTC is taken as local to the device: 14:00 on a device two hours
        // ahead becomes 12:00 UTC.
        utc = fetched->Kind() == engine::DateTimeKind::Utc
                  ? *fetched
                  : engine::DateTime::SpecifyKind(fetched->ToUniversalTime(LocalOffset()), engine::DateTimeKind::Utc);
    } else {
        foundation::DebugHelper::LogWarning("No time from the time page; the device's clock is used");
    }
    // Delivered to the kept instance, because the object that sent the request may no longer
    // exist.
    if (InternetTime* kept = Instance.Get().Get()) kept->TimeReceived(utc);
}

void InternetTime::LoadNextScene() {
    // The start-up's data manager and fader are destroyed so that they do not carry over into the
    // menu. Either may be absent.
    if (foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get())
        engine::Destroy(progress->Object());
    if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get())
        engine::Destroy(fader->Object());
    foundation::Utility::LoadScene(kMenuScene, false);
}

void InternetTime::TimeReceived(const engine::DateTime& utc) {
    // The value itself is not kept: the game's clock is always the device's.
    InternetTime* kept = Instance.Get().Get();
    if (!kept || kept->isLoadedOnce) return;
    // Set before the load, so a later answer, such as one asked for by a copy, returns at the
    // check above.
    kept->isLoadedOnce = true;
    kept->LoadNextScene();
}

}  // namespace frontend
