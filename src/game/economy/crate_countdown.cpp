// The countdowns on the crate selectors: the free crate's 12 hours and the rent crate's cooldown.

#include "engine/core/device.h"
#include "engine/text/localization.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/countdown.h"
#include "game/economy/crates.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_up_scene.h"
#include "game/services/local_notifications.h"

namespace economy {

namespace {

constexpr const char* kReadyTerm = "Ready!";
constexpr const char* kNoCooldown = "00:00:00";

foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->interactable = on;
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(on);
}

/// The crate panel re-checks which claim button it offers.
void RefreshPanel() {
    // The menu or its crate panel may be absent while a selector counts; the refresh is then
    // skipped.
    frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
    if (CrateScript* panel = hub ? hub->cratePanelScript.Get() : nullptr) panel->RefreshClaimButtons();
}

/// The whole seconds of a span: days, hours, minutes and seconds kept, the fraction dropped.
engine::TimeSpan WholeSeconds(engine::TimeSpan span) {
    // Dividing whole ticks first and multiplying back cuts the fraction: a delay of 43199.6
    // seconds becomes 43199, not 43200.
    return engine::TimeSpan::FromTicks(span.Ticks() / engine::TimeSpan::TicksPerSecond *
                                       engine::TimeSpan::TicksPerSecond);
}

}  // namespace

// --- the free crate -------------------------------------------------------------------------------

void CrateTimer::Awake() {
    if (!freeCrateButton) freeCrateButton = GetComponent<engine::Button>();
    Write(freeCrateTimerText, engine::Device::Current().Texts().Get(kReadyTerm));
}

void CrateTimer::OnEnable() {
    foundation::DataManager* owner = Owner();
    // An end that passed while the game was closed is still handed to the countdown. Its first
    // pass finds the end behind the clock and runs Ended, which frees the crate, so no separate
    // test for an expired lock is needed here.
    if (!owner || owner->Gamedata().LastClaimCrateDateTime.IsEmpty()) return;
    TimeLeftToOpenCrate = owner->Gamedata().LastClaimCrateDateTime;
    // The selector can be shown again with a countdown running; killing the old one keeps a single
    // sequence writing the label.
    countdown_.Kill();
    countdown_ = engine::Timing::Run(TimeWatch(frontend::InternetTime::CurrentUtcTime())).CancelWith(Object());
}

// The new end goes into TimeLeftToOpenCrate before the countdown starts, because the sequence
// reads that field at its first pass. haveFreeCrate is cleared before RefreshPanel, since the
// panel decides by that flag whether to show the claim button.
void CrateTimer::ClaimCreate() {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    const engine::DateTime end = ClaimBase().AddHours(kLockHours);
    foundation::GameData& g = owner->Gamedata();
    g.LastClaimCrateDateTime = end;
    TimeLeftToOpenCrate = end;
    SetInteractable(freeCrateButton, false);
    g.playerProfile.haveFreeCrate = false;
    owner->SaveDataProcess(true);
    countdown_.Kill();
    countdown_ = engine::Timing::Run(TimeWatch(frontend::InternetTime::CurrentUtcTime())).CancelWith(Object());
    // The delay runs from the clock reading, while the end may count from a device time that is
    // ahead. With the clock at 10:00 and the device at 11:00 the end is 23:00, and the notice is
    // due in 13 hours.
    const engine::TimeSpan delay = end - AsLocalTime(frontend::InternetTime::CurrentUtcTime());
    services::LNBase::ScheduleCrateUnlockNotification(WholeSeconds(delay));
    RefreshPanel();
}

engine::Sequence CrateTimer::TimeWatch(engine::DateTime now) {
    // The hooks hold a reference and test it at each step instead of capturing the bare pointer.
    // Once the timer is gone the end hook gives MinValue, so the loop stops and the end handling
    // does nothing.
    engine::Ref<CrateTimer> self(this);
    CountdownSteps steps;
    steps.end = [self] { return self ? self->TimeLeftToOpenCrate : engine::DateTime::MinValue(); };
    steps.counting = [self] {
        if (self) self->Counting();
    };
    steps.show = [self](const std::string& left) {
        if (self) Write(self->freeCrateTimerText, left);
    };
    steps.ended = [self] {
        if (self) self->Ended();
    };
    return Countdown(std::move(steps), now);
}

void CrateTimer::Counting() {
    SetInteractable(freeCrateButton, false);
    RefreshPanel();
}

// The flag is set before RefreshPanel, which shows the claim button by it. Without emptying the
// end, the next OnEnable would start a countdown again for a lock already over.
void CrateTimer::Ended() {
    services::LNBase::CancelNotification(services::TypedNotification::CrateUnlock);
    if (foundation::DataManager* owner = Owner()) {
        foundation::GameData& g = owner->Gamedata();
        g.LastClaimCrateDateTime = engine::DateTime::MinValue();
        g.playerProfile.haveFreeCrate = true;
        owner->SaveDataProcess(true);
    }
    Write(freeCrateTimerText, engine::Device::Current().Texts().Get(kReadyTerm));
    SetInteractable(freeCrateButton, true);
    RefreshPanel();
}

// --- the rent crate -------------------------------------------------------------------------------

engine::DateTime RentCrateTimer::SavedEnd() {
    foundation::DataManager* owner = Owner();
    if (!owner) return engine::DateTime::MinValue();
    return owner->LoadStored<engine::DateTime>(kSaveKey, false).value_or(engine::DateTime::MinValue());
}

// Works from the saved end rather than a timer's fields, so the panel can ask even when the
// selector carries no RentCrateTimer. The test is strict: with an end of 10:10:00 the crate is
// locked at 10:09:59 and open at 10:10:00, matching the loop in Countdown, which breaks at end <=
// now.
bool RentCrateTimer::Locked() {
    const engine::DateTime end = SavedEnd();
    return !end.IsEmpty() && end > AsLocalTime(frontend::InternetTime::CurrentUtcTime());
}

void RentCrateTimer::Awake() {
    if (!rentCrateButton) rentCrateButton = GetComponent<engine::Button>();
    Write(rentCrateTimerText, kNoCooldown);
    Show(moneyObject, true);
    Show(TimerObject, false);
}

void RentCrateTimer::OnEnable() {
    LastClaimRentCrateDateTime = SavedEnd();
    if (LastClaimRentCrateDateTime.IsEmpty()) return;
    TimeLeftToOpenRentCrate = LastClaimRentCrateDateTime;
    countdown_.Kill();
    countdown_ = engine::Timing::Run(TimeWatch(frontend::InternetTime::CurrentUtcTime())).CancelWith(Object());
}

// The look changes here at once because Countdown waits a frame before its counting hook. The save
// must come before RefreshPanel: Locked reads the stored end, so the claim button could otherwise
// stay visible.
void RentCrateTimer::ClaimCreate() {
    const engine::DateTime end = ClaimBase().AddMinutes(kLockMinutes);
    LastClaimRentCrateDateTime = end;
    TimeLeftToOpenRentCrate = end;
    SetInteractable(rentCrateButton, false);
    Show(moneyObject, false);
    Show(TimerObject, true);
    if (foundation::DataManager* owner = Owner()) owner->SaveData(LastClaimRentCrateDateTime, kSaveKey, false);
    countdown_.Kill();
    countdown_ = engine::Timing::Run(TimeWatch(frontend::InternetTime::CurrentUtcTime())).CancelWith(Object());
    RefreshPanel();
}

engine::Sequence RentCrateTimer::TimeWatch(engine::DateTime now) {
    engine::Ref<RentCrateTimer> self(this);
    CountdownSteps steps;
    steps.end = [self] { return self ? self->TimeLeftToOpenRentCrate : engine::DateTime::MinValue(); };
    steps.counting = [self] {
        if (self) self->Counting();
    };
    steps.show = [self](const std::string& left) {
        if (self) Write(self->rentCrateTimerText, left);
    };
    steps.ended = [self] {
        if (self) self->Ended();
    };
    return Countdown(std::move(steps), now);
}

void RentCrateTimer::Counting() {
    SetInteractable(rentCrateButton, false);
    Show(moneyObject, false);
    Show(TimerObject, true);
    RefreshPanel();
}

void RentCrateTimer::Ended() {
    // Saving the empty end is what lifts the lock, as Locked goes by the stored value; the panel
    // is therefore refreshed after this write.
    LastClaimRentCrateDateTime = engine::DateTime::MinValue();
    if (foundation::DataManager* owner = Owner()) owner->SaveData(LastClaimRentCrateDateTime, kSaveKey, false);
    Write(rentCrateTimerText, kNoCooldown);
    SetInteractable(rentCrateButton, true);
    Show(moneyObject, true);
    Show(TimerObject, false);
    RefreshPanel();
}

}  // namespace economy
