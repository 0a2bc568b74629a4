// The pro-pack and XP booster panels: grants, their countdowns and the panels' looks.

#include "game/economy/propack_timer.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/net/lan.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/countdown.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/reward_popups.h"
#include "game/frontend/start_up_scene.h"
#include "game/hud/in_game_respawn.h"
#include "game/match/game_manager.h"
#include "game/services/analytics.h"

namespace economy {

namespace {

// Passed through Term as a lookup key, so what the player reads depends on the current language.
constexpr const char* kUnlimitedTerm = "Unlimited";
constexpr const char* kGrantTerm = "You got it for 10 Minutes.";
constexpr const char* kCloseTerm = "CLOSE";
// Written to the label as it stands, without a lookup.
constexpr const char* kNoTimeLeft = "00:00:00";
/// With this many seconds or fewer left in the round, the respawn screen offers no pro-pack video.
constexpr int kLastPropackOfferSeconds = 64;
/// A video gives the XP booster this many minutes.
constexpr float kXpVideoMinutes = 10;

foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }
std::string Term(const char* term) { return engine::Device::Current().Texts().Get(term); }

template <class T>
void Show(const engine::Ref<T>& widget, bool on) {
    if (T* w = widget.Get()) w->Object().SetActive(on);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->interactable = on;
}

// The pro-pack code uses this to choose between the respawn and the menu look. The screen counts
// only while it and all its parents are active; without a hub or a respawn screen the answer is
// false.
bool RespawnScreenShowing() {
    frontend::MainMenuManager* hub = Hub();
    hud::InGameRespawn* respawn = hub ? hub->inGameRespawn.Get() : nullptr;
    return respawn && respawn->Object().ActiveInHierarchy();
}

bool PropackOwned() {
    foundation::DataManager* owner = Owner();
    return owner && owner->Gamedata().playerProfile.hasPropackOwned;
}

// Ownership is held as a number here, and only the value 1 counts as owned.
bool XpBoosterOwned() {
    foundation::DataManager* owner = Owner();
    return owner && owner->Gamedata().XpBoosterOwned() == 1;
}

/// The end after a grant of `minutes`: a running boost is extended from its end, otherwise it
/// counts from now. An end already passed (a boost that ran out while the game was closed) counts
/// from now too.
engine::DateTime ExtendedEnd(bool running, engine::DateTime savedEnd, float minutes) {
    // With now at 12:05 and a grant of 10 minutes, a running boost that ends at 12:20 gets 12:30.
    // One that ended at 11:50, or no running boost, gets 12:15.
    const engine::DateTime base = ClaimBase();
    const engine::DateTime from = running && !savedEnd.IsEmpty() ? std::max(savedEnd, base) : base;
    return from.AddMinutes(minutes);
}

void OpenGrantPopup(const char* image) {
    frontend::MainMenuManager* hub = Hub();
    if (frontend::RewardPopup* popup = hub ? hub->rewardPopup.Get() : nullptr)
        popup->OpenDailyBonusPopup(kGrantTerm, image, nullptr, kCloseTerm);
}

void HideVideoNotAvailable() {
    frontend::MainMenuManager* hub = Hub();
    if (frontend::VideoNotAvailablePopup* popup = hub ? hub->videoNotAvailablePopup.Get() : nullptr)
        popup->Object().SetActive(false);
}

}  // namespace

// --- the pro pack ---------------------------------------------------------------------------------

void ProPackTimer::Awake() {
    // The handler may be called long after this method, so it tests its reference first. A
    // language change needs a redraw because the unlimited text is looked up when the panel is
    // drawn.
    engine::Ref<ProPackTimer> self(this);
    languageHandler_ = engine::Device::Current().Texts().OnLanguageChanged([self] {
        if (self) self->RefreshPropackPanel();
    });
}

void ProPackTimer::OnDestroy() {
    // The stored handle is set to -1 after removal, so a second call removes nothing.
    if (languageHandler_ >= 0) engine::Device::Current().Texts().RemoveLanguageChanged(languageHandler_);
    languageHandler_ = -1;
}

// The two groups are always opposite: three widgets for the idle look, two for the running one.
// The time label and the button are handled by the callers.
void ProPackTimer::ShowRunning(bool running) {
    Show(inActiveText, !running);
    Show(deactivatedBGImage, !running);
    Show(recommenedText, !running);
    Show(TimeRemainingText, running);
    Show(activatedBGImage, running);
}

// Settles the cases in order: an owned pack first, then whether the button may be offered, and
// last whether a countdown has to run. Without a data manager the panel stays as it is.
void ProPackTimer::RefreshPropackPanel() {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    const bool respawn = RespawnScreenShowing();
    if (PropackOwned()) {
        // A countdown left running would write over the unlimited text and, at its end, switch the
        // panel back to idle.
        propacktimer.Kill();
        ShowRunning(true);
        Write(proPackTimer, Term(kUnlimitedTerm));
        Show(proPackTimer, true);
        // On the respawn screen the button disappears; elsewhere it stays visible but cannot be
        // pressed.
        if (respawn) {
            Show(activateButton, false);
        } else {
            SetInteractable(activateButton, false);
        }
        return;
    }
    const bool running = owner->Gamedata().playerProfile.hasProPackActivated;
    // Away from the respawn screen the button is offered even while time is running, since a
    // further grant extends the end.
    if (!respawn) {
        Show(activateButton, true);
        SetInteractable(activateButton, true);
    } else if (running) {
        Show(activateButton, false);
    } else {
        const bool hostingLan = engine::lan::LanServer::Of(engine::Device::Current()).active();
        match::GameManager* round = match::GameManager::Instance.Get().Get();
        // 64 seconds left already withdraws the offer and 65 still allows it. Without a round only
        // the LAN test counts.
        if (hostingLan || (round && round->secondsRemainingInRound <= kLastPropackOfferSeconds)) {
            // Too late in the round, or this device serves the LAN game: no video.
            Show(activateButton, false);
            Write(proPackTimer, kNoTimeLeft);
            Show(proPackTimer, true);
            return;
        }
        Show(activateButton, true);
        SetInteractable(activateButton, true);
    }
    // Reached only when the pack is not owned. The saved flag, not the saved end, decides whether
    // to count; an end already past is left to the countdown to finish.
    if (!running) {
        Show(proPackTimer, false);
        ShowRunning(false);
        return;
    }
    TimeLeftStartPropack = owner->Gamedata().LastPropackTime;
    RestartCountdown();
}

void ProPackTimer::OnProPackActivated() {
    // The same button sits on two screens, so the click is logged under the one on show.
    if (RespawnScreenShowing()) {
        services::Analytics::LogRespawnScreenItemClick("PropackButton");
    } else {
        services::Analytics::LogDashboardScreenItemClick("PropackButton");
    }
    // The grant happens only in the callback given to the video, never on the click itself. The
    // panel may be gone by then, hence the test.
    engine::Ref<ProPackTimer> self(this);
    frontend::PlayRewardedVideo(
        [self] {
            if (self) self->PassPropackTimer();
        },
        "proPack", false);
}

void ProPackTimer::PassPropackTimer() {
    foundation::DataManager* owner = Owner();
    // The length comes from the data manager; 10 stands in when there is none.
    PropackTimeADD(static_cast<float>(owner ? owner->propackActivationMinutes : 10));
    HideVideoNotAvailable();
}

// The variant with a popup. DailyBonusPropackTimeAdd grants in the same way but opens none. Both
// do nothing for an owned pack, which has no end to extend.
void ProPackTimer::PropackTimeADD(float minutes) {
    if (PropackOwned()) return;
    OpenGrantPopup("Popup/Propack");
    CommanMethodForTimerAdd(minutes);
}

void ProPackTimer::DailyBonusPropackTimeAdd(float minutes) {
    if (PropackOwned()) return;
    CommanMethodForTimerAdd(minutes);
}

void ProPackTimer::CommanMethodForTimerAdd(float minutes) {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& g = owner->Gamedata();
    // Reads the old flag and the old end, so it must come before either is overwritten, or a first
    // grant would look like an extension.
    const engine::DateTime end = ExtendedEnd(g.playerProfile.hasProPackActivated, g.LastPropackTime, minutes);
    // Has to be stored before RestartCountdown, because the countdown reads this saved end and not
    // the field below.
    g.LastPropackTime = end;
    TimeLeftStartPropack = end;
    RestartCountdown();
    g.playerProfile.hasProPackActivated = true;
    // Saved once the end and the flag are both set, so the stored data never has one without the
    // other.
    owner->SaveDataProcess(true);
    services::Analytics::LogEvent("PropackTimerActivated");
    OnPropackTimerStart();
}

void ProPackTimer::RestartCountdown() {
    // Ends the earlier run first, so two countdowns never write to the same label or both call
    // Ended.
    propacktimer.Kill();
    engine::Ref<ProPackTimer> self(this);
    CountdownSteps steps;
    // The saved end, read at every step: time added on another panel counts here too, and an end
    // cleared there ends this one.
    steps.end = [] {
        // Without a data manager the end is the earliest possible date, which counts as long past.
        foundation::DataManager* owner = Owner();
        return owner ? owner->Gamedata().LastPropackTime : engine::DateTime::MinValue();
    };
    // Each step tests the panel before using it, as the countdown may outlast it.
    steps.counting = [self] {
        if (self) self->CountingLook();
    };
    steps.show = [self](const std::string& left) {
        if (self) Write(self->proPackTimer, left);
    };
    steps.ended = [self] {
        if (self) self->Ended();
    };
    // CancelWith ties the countdown to this panel's object, and the handle is kept so that the
    // next restart or an owned pack can kill it.
    propacktimer =
        engine::Timing::Run(Countdown(std::move(steps), frontend::InternetTime::CurrentUtcTime())).CancelWith(Object());
}

void ProPackTimer::CountingLook() {
    Show(proPackTimer, true);
    // Only the respawn screen loses the button while time runs; the menu keeps it for extending.
    if (RespawnScreenShowing()) Show(activateButton, false);
    ShowRunning(true);
}

void ProPackTimer::Ended() {
    foundation::DataManager* owner = Owner();
    // Cleared together with the flag below, so the next grant counts from now and not from the old
    // end.
    if (owner) owner->Gamedata().LastPropackTime = engine::DateTime::MinValue();
    Show(proPackTimer, false);
    ShowRunning(false);
    // Brings back the button that CountingLook hid on this screen.
    if (RespawnScreenShowing()) Show(activateButton, true);
    if (owner) {
        owner->Gamedata().playerProfile.hasProPackActivated = false;
        owner->SaveDataProcess(true);
    }
    // Called last, when the ended state is already in the game data and saved.
    OnPropackTimerStop();
}

// --- the XP booster -------------------------------------------------------------------------------

void XpandBonusTimer::Awake() {
    Show(activatedBGImage, false);
    engine::Ref<XpandBonusTimer> self(this);
    languageHandler_ = engine::Device::Current().Texts().OnLanguageChanged([self] {
        if (self) self->RefreshXpBonusPanel();
    });
}

void XpandBonusTimer::OnDestroy() {
    if (languageHandler_ >= 0) engine::Device::Current().Texts().RemoveLanguageChanged(languageHandler_);
    languageHandler_ = -1;
}

// +150% is also the label when no boost runs, as that is the boost a video gives. The button is
// hidden only for the 200 boost here; callers that need another state set it afterwards.
void XpandBonusTimer::CheckTextValue() {
    foundation::DataManager* owner = Owner();
    const bool boost200 = owner && owner->Gamedata().playerProfile.hasXp200BoostActivated;
    Write(xpValues, boost200 ? "+200%" : "+150%");
    Show(xpandBonusActiveButton, !boost200);
}

void XpandBonusTimer::RefreshXpBonusPanel() {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    CheckTextValue();
    if (XpBoosterOwned()) {
        // As with the pro pack, a leftover countdown would replace the unlimited text.
        _xpBoosterTimer.Kill();
        Show(activatedBGImage, true);
        Write(xpandBonusTimer, Term(kUnlimitedTerm));
        Show(xpandBonusActiveButton, false);
        Show(deactivatedBGImage, false);
        return;
    }
    // Sets the idle look first. If a boost runs, CountingLook turns it into the active one once
    // the countdown starts.
    Show(xpandBonusActiveButton, true);
    Show(deactivatedBGImage, true);
    const foundation::PlayerProfileData& profile = owner->Gamedata().playerProfile;
    // Both boosts share one saved end and one countdown, so either flag is enough to start it.
    if (profile.hasXp150BoostActivated || profile.hasXp200BoostActivated) {
        TimeLeftXPBonus = owner->Gamedata().LastXpandCashBonusTime;
        RestartCountdown();
    } else {
        Show(activatedBGImage, false);
    }
}

void XpandBonusTimer::onActivatedButtonClicked() {
    services::Analytics::LogDashboardScreenItemClick("XPBoostActivateButton");
    engine::Ref<XpandBonusTimer> self(this);
    frontend::PlayRewardedVideo(
        [self] {
            if (self) self->GetBonusTimeAdd();
        },
        "xpBonus", false);
}

void XpandBonusTimer::GetBonusTimeAdd() {
    OpenGrantPopup("Popup/Exp");
    ActiveXPBonus(kXpVideoMinutes);
    HideVideoNotAvailable();
}

void XpandBonusTimer::ActiveXPBonus(float minutes) {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& g = owner->Gamedata();
    // Only a running 150 boost is extended: with 4 minutes left, a grant of 10 gives 14. As in the
    // pro pack, the old flag and end must be read before they are replaced.
    const engine::DateTime end = ExtendedEnd(g.playerProfile.hasXp150BoostActivated, g.LastXpandCashBonusTime, minutes);
    g.LastXpandCashBonusTime = end;
    TimeLeftXPBonus = end;
    // The 200 flag is not touched, so if it is set CheckTextValue goes on showing +200%.
    g.playerProfile.hasXp150BoostActivated = true;
    owner->SaveDataProcess(true);
    RestartCountdown();
}

void XpandBonusTimer::Active200XpBonus(float minutes) {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& g = owner->Gamedata();
    // Counts from now and does not use the saved end, unlike ActiveXPBonus: a grant of 30 minutes
    // ends 30 minutes from now, whatever was left before.
    const engine::DateTime end = ClaimBase().AddMinutes(minutes);
    g.LastXpandCashBonusTime = end;
    TimeLeftXPBonus = end;
    g.playerProfile.hasXp200BoostActivated = true;
    owner->SaveDataProcess(true);
    // Comes after the shared end and the flag are stored, since the countdown reads the first and
    // CheckTextValue the second.
    RestartCountdown();
}

void XpandBonusTimer::RestartCountdown() {
    _xpBoosterTimer.Kill();
    engine::Ref<XpandBonusTimer> self(this);
    CountdownSteps steps;
    // The saved end at every step, as for the pro pack.
    steps.end = [] {
        foundation::DataManager* owner = Owner();
        return owner ? owner->Gamedata().LastXpandCashBonusTime : engine::DateTime::MinValue();
    };
    steps.counting = [self] {
        if (self) self->CountingLook();
    };
    steps.show = [self](const std::string& left) {
        if (self) Write(self->xpandBonusTimer, left);
    };
    steps.ended = [self] {
        if (self) self->Ended();
    };
    // Replacing the handle is what lets the next restart, or an owned booster, stop this run.
    _xpBoosterTimer =
        engine::Timing::Run(Countdown(std::move(steps), frontend::InternetTime::CurrentUtcTime())).CancelWith(Object());
}

void XpandBonusTimer::CountingLook() {
    // Must stay above the last line: for a 150 boost it shows the button, which is then hidden for
    // as long as the countdown runs.
    CheckTextValue();
    Show(activatedBGImage, true);
    Show(deactivatedBGImage, false);
    Show(xpandBonusActiveButton, false);
}

void XpandBonusTimer::Ended() {
    if (foundation::DataManager* owner = Owner()) {
        foundation::GameData& g = owner->Gamedata();
        g.LastXpandCashBonusTime = engine::DateTime::MinValue();
        // Both flags go, because the end that has passed was shared by the two boosts.
        g.playerProfile.hasXp150BoostActivated = false;
        g.playerProfile.hasXp200BoostActivated = false;
        owner->SaveDataProcess(true);
    }
    // Runs after the flags are cleared, so the label falls back to +150%. The look is reset even
    // without a data manager.
    CheckTextValue();
    Show(activatedBGImage, false);
    Show(deactivatedBGImage, true);
    Show(xpandBonusActiveButton, true);
}

}  // namespace economy
