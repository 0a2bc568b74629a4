// The running upgrade steps: their keeper, the weapon screen's countdown and the result popup.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/timer_connection.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_up_scene.h"
#include "game/services/local_notifications.h"

namespace economy {

namespace {

constexpr const char* kPictureFolder = "GunImage/";
/// How long a step waits between its end being seen and its completion.
constexpr float kCompletionDelay = 0.5f;
/// Above this many minutes the countdown shows three digits of them.
constexpr int kTwoDigitMinutes = 99;

foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }
GunSelectScripts* Screen() {
    frontend::MainMenuManager* hub = Hub();
    return hub ? hub->gunSelectScript.Get() : nullptr;
}

// Saving, reading and deleting all go through this key, so they agree on it: weapon "AKM" gives
// "unlockupgradetimeAKM".
std::string KeyOf(const std::string& name) { return TimerUpgrader::kKeyPrefix + name; }

template <class T>
void Show(const engine::Ref<T>& widget, bool on) {
    // The whole scene object is switched, so its children go with it; an unset or destroyed widget
    // is skipped.
    if (T* w = widget.Get()) w->Object().SetActive(on);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

void SetBar(const engine::Ref<engine::Slider>& bar, float value) {
    if (engine::Slider* s = bar.Get()) s->SetValueWithoutNotify(value);
}

void SetBarMax(const engine::Ref<engine::Slider>& bar, float maximum) {
    if (engine::Slider* s = bar.Get()) s->maxValue = maximum;
}

void SetFill(const engine::Ref<engine::Image>& image, float amount) {
    if (engine::Image* i = image.Get()) i->fillAmount = amount;
}

// Walks the owner's name pairs in order and takes the first match; a weapon without a pair keeps
// its internal name.
std::string DisplayName(const std::string& name) {
    if (foundation::DataManager* owner = Owner())
        for (const auto& [key, shown] : owner->spacevalaNam)
            if (key == name) return shown;
    return name;
}

void CancelNotice(const std::string& name) {
    services::LNBase::CancelNotification(services::TypedNotification::WeaponUpgrade, name);
}

}  // namespace

// --- TimerUpgrader --------------------------------------------------------------------------------

void TimerUpgrader::Awake() {
    if (!Instance.Get()) Instance = this;
}

void TimerUpgrader::Start() {
    // CancelWith ties the two-frame wait to this object, so a menu torn down early does not reach
    // the check.
    engine::Timing::Run(StartAfterFrames(engine::Ref<TimerUpgrader>(this))).CancelWith(Object());
}

engine::Sequence TimerUpgrader::StartAfterFrames(engine::Ref<TimerUpgrader> self) {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    // Run without CancelWith: once begun, the check no longer hangs on the keeper's object and
    // looks Instance up again for each ended step.
    if (self) engine::Timing::Run(InternetTimeChecker());
}

engine::Sequence TimerUpgrader::InternetTimeChecker() {
    co_await engine::NextFrame();
    foundation::DataManager* owner = Owner();
    if (!owner) co_return;
    std::vector<std::pair<std::string, engine::DateTime>> running;
    for (const std::string& name : owner->Gamedata().Unlockgun.customList)
        if (const std::optional<engine::DateTime> end = UnlockTimeOf(name)) running.emplace_back(name, *end);
    // The ends are collected first and judged against one reading of the clock, so all steps are
    // compared with the same moment.
    const engine::DateTime now = frontend::InternetTime::CurrentUtcTime();
    for (const auto& [name, end] : running) {
        // A step ending exactly now counts as ended, as in the countdown's own test.
        if (end > now) continue;
        CancelNotice(name);
        if (TimerUpgrader* keeper = Instance.Get().Get()) keeper->DeleteUnlockItem(name);
    }
}

std::optional<engine::DateTime> TimerUpgrader::UnlockTimeOf(const std::string& name) {
    foundation::DataManager* owner = Owner();
    if (!owner) return std::nullopt;
    return owner->LoadStored<engine::DateTime>(KeyOf(name), false);
}

void TimerUpgrader::SaveUnlockItem(const std::string& itemname, engine::DateTime end) {
    if (foundation::DataManager* owner = Owner()) owner->SaveData(end, KeyOf(itemname), false);
}

void TimerUpgrader::UnlockItem(const std::string& itemname, engine::DateTime end) {
    // The end is stored before any countdown starts, so a step needs no weapon screen to be kept:
    // the key alone lets the start-up check find it. A second call for the same weapon replaces
    // the stored end, and both shortening methods below rely on that.
    SaveUnlockItem(itemname, end);
    GunSelectScripts* screen = Screen();
    if (CheckUpgradeTimer* countdown = screen ? screen->checkUpgradeTimer.Get() : nullptr)
        countdown->StartRentTime(end, itemname);
}

void TimerUpgrader::LockItem(const std::string& itemname) {
    CancelNotice(itemname);
    DeleteUnlockItem(itemname);
}

void TimerUpgrader::DeleteUnlockItem(const std::string& name) {
    foundation::DataManager* owner = Owner();
    // The key is also the guard against completing a step twice: whoever sees the end first
    // deletes it, and a later call returns here.
    if (!owner || !owner->ExistsData(KeyOf(name), false)) return;
    owner->DeleteData(KeyOf(name), false);
    engine::Timing::Run(CheckForInstance(name));
}

engine::Sequence TimerUpgrader::CheckForInstance(std::string gunName) {
    while (!Hub()) co_await engine::NextFrame();
    // The screen is looked up after this wait, because a pointer taken before it could be stale by
    // then.
    co_await engine::Seconds(kCompletionDelay);
    if (GunSelectScripts* screen = Screen()) screen->EndGunUpgradeTimer(gunName);
}

void TimerUpgrader::MinusTimeFromUpgradeTimer(const std::string& gunName) {
    foundation::DataManager* owner = Owner();
    const std::optional<engine::DateTime> end = UnlockTimeOf(gunName);
    // The step may have ended while the video played: there is nothing left to shorten.
    if (!owner || !end) return;
    // With 10 minutes to skip, an end at 12:30 is stored as 12:20. If that is already past, the
    // restarted countdown sees it on its first pass and completes the step through LockItem.
    UnlockItem(gunName, *end - engine::TimeSpan::FromMinutes(owner->watchVideoToSkipMinute));
}

void TimerUpgrader::ClearTimerForPaidUpgrade(const std::string& gunName) {
    const std::optional<engine::DateTime> end = UnlockTimeOf(gunName);
    if (!end) return;
    // For an end at 10:30 on 15 March, taking off 15 days gives 10:30 on the last day of February,
    // and taking off the time of day gives its midnight. Nothing is completed here: that is left
    // to the countdown that UnlockItem restarts.
    UnlockItem(gunName, *end - engine::TimeSpan::FromDays(end->Day()) - end->TimeOfDay());
}

// --- CheckUpgradeTimer ----------------------------------------------------------------------------

std::string CheckUpgradeTimer::FormatRemaining(engine::TimeSpan remaining) {
    // Total minutes, not the minutes part, so hours are carried in them: 2 h 5 min 7 s is shown as
    // "125:07", and 5 min 9 s as "05:09".
    const int minutes = static_cast<int>(remaining.TotalMinutes());
    const int seconds = remaining.Seconds();
    char text[32];
    std::snprintf(text, sizeof text, minutes > kTwoDigitMinutes ? "%03d:%02d" : "%02d:%02d", minutes, seconds);
    return text;
}

void CheckUpgradeTimer::StartRentTime(engine::DateTime end, const std::string& gunName) {
    // The old sequence must go before its handle is overwritten below; otherwise it would run on
    // beside the new one and StopRentTimer could no longer reach it.
    if (isTimerStarted) StopRentTimer();
    if (GunSelectScripts* screen = Screen()) {
        SetFill(screen->upgradeTimerCircle, 1);
        Show(screen->upgradeTimerCircle, true);
        Show(screen->upgradeTimer, true);
        Show(screen->skip10Min, true);
        Show(screen->instantDelivery, true);
        Show(screen->upgradeButton, false);
    }
    // The countdown goes on while the screen is hidden: a step may end while the player is away.
    timer_id = engine::Timing::Run(TimeWatch(engine::Ref<CheckUpgradeTimer>(this), end, gunName)).CancelWith(Object());
    isTimerStarted = true;
}

void CheckUpgradeTimer::StopRentTimer() {
    // Killing the sequence skips its ending, so LockItem is not called and the stored end stays:
    // stopping a countdown does not complete the step.
    timer_id.Kill();
    isTimerStarted = false;
}

engine::Sequence CheckUpgradeTimer::TimeWatch(engine::Ref<CheckUpgradeTimer> self, engine::DateTime end,
                                              std::string gunName) {
    co_await engine::NextFrame();
    // The full length, in seconds, of the step after the current level: 30 minutes give 1800. It
    // stays 0 when the weapon has no upgrader, and the ring is then left as it is.
    double total = 0;
    if (frontend::MainMenuManager* hub = Hub())
        if (GunWeaponUpgrader* upgrader = hub->weaponUpgraderDictionary->Get(gunName))
            total = upgrader->GetUpgradeParametersofLevel(upgrader->upgradeLevel + 1).minutes * 60.0;
    for (;;) {
        // The clock is read anew on each pass instead of counting seconds down, so late frames
        // cannot make the text drift.
        const engine::DateTime now = frontend::InternetTime::CurrentUtcTime();
        if (end <= now) break;
        const engine::TimeSpan remaining = end - now;
        GunSelectScripts* screen = Screen();
        // The countdown goes on when another weapon is selected, so it writes only while its own
        // weapon is the one shown.
        if (screen && screen->gunName == gunName) {
            Write(screen->upgradeTimer, FormatRemaining(remaining));
            // With 450 of 1800 seconds left, the ring is filled to 0.25.
            if (total > 0) SetFill(screen->upgradeTimerCircle, static_cast<float>(remaining.TotalSeconds() / total));
        }
        co_await engine::Seconds(1);
    }
    // Cleared before the step is closed, so a later StartRentTime does not try to stop a sequence
    // that has finished.
    if (self) self->isTimerStarted = false;
    if (TimerUpgrader* keeper = TimerUpgrader::Instance.Get().Get()) keeper->LockItem(gunName);
}

// --- GunUpgradePopup ------------------------------------------------------------------------------

void GunUpgradePopup::Awake() {
    // The clip bar gets no maximum here because its scale depends on the weapon;
    // SetUpgradeValueValues sets it.
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    SetBarMax(powerSlider, owner->killTimeAbsolute);
    SetBarMax(firerateSlider, owner->fireRateAbsolute);
    SetBarMax(reloadSlider, owner->reloadSpeedAbsolute);
}

void GunUpgradePopup::SetUpgradeValueValues(const std::string& gunName) {
    foundation::DataManager* owner = Owner();
    GunSelectScripts* screen = Screen();
    if (!owner || !screen) return;
    Write(gunNameText, DisplayName(gunName));
    const auto found = screen->gunWeaponUpgraders->find(gunName);
    if (found == screen->gunWeaponUpgraders->end() || !found->second) return;
    weaponUpgrader = found->second;
    // Takes the level from the save before the two steps are read, since both are chosen by it.
    weaponUpgrader->LoadData();
    const foundation::WeaponUpgradeParameters& now = weaponUpgrader->GetCurrentLevelUpgradeParameters();
    const foundation::WeaponUpgradeParameters& next = weaponUpgrader->GetNextUpgradeParameters();
    // A shorter kill time means more power, so the bar shows the distance from the maximum: with a
    // maximum of 8, a kill time of 3 gives 5.
    currentPower = owner->killTimeAbsolute - now.killTime;
    currentFireRate = now.fireRate;
    currentClip = static_cast<float>(now.clipsize);
    currentReload = now.reloadSpeed;
    nextPower = owner->killTimeAbsolute - next.killTime;
    nextFireRate = next.fireRate;
    nextClip = static_cast<float>(next.clipsize);
    nextReload = next.reloadSpeed;
    SetBarMax(clipSlider, static_cast<float>(weaponUpgrader->GetlastLevelUpgradeParameters().clipsize));
    SetBar(powerSlider, currentPower);
    SetBar(firerateSlider, currentFireRate);
    SetBar(clipSlider, currentClip);
    SetBar(reloadSlider, currentReload);
    // The class term as stored: this popup does not translate it.
    const int position = screen->gunWeaponUpgraders->Position(gunName);
    // gunClassInfo runs parallel to the dictionary's order. An unknown weapon has position -1 and
    // is skipped, as is one beyond the end of the list.
    if (position >= 0 && position < static_cast<int>(screen->gunClassInfo.size()))
        Write(gunClassText, screen->gunClassInfo[position]);
    Write(gunUpgradeLevelText, LevelText());
}

std::string GunUpgradePopup::LevelText() const {
    if (!weaponUpgrader) return {};
    // Levels start at -1 for the base weapon, hence the added 1: with 5 steps, level -1 reads
    // "0/5" and level 4 reads "5/5".
    return std::to_string(weaponUpgrader->upgradeLevel + 1) + "/" + std::to_string(weaponUpgrader->StepCount());
}

void GunUpgradePopup::GunUpgardedSuceesfully(const std::string& gunName) {
    if (engine::Image* image = gunImage.Get()) foundation::ShowMenuSprite(*image, kPictureFolder + gunName);
    gName = gunName;
    engine::Transform& t = GetTransform();
    frontend::MainMenuManager* hub = Hub();
    if (!hub || t.ChildCount() == 0) {
        Object().SetActive(true);
        return;
    }
    hub->PanelScaleOne(t.GetChild(0).Object());
}

void GunUpgradePopup::OnEnable() {
    SetFill(circleImage, 0);
    Show(circleImage, true);
    Show(equipedButton, false);
    engine::Ref<GunUpgradePopup> self(this);
    // The ring runs first and its end starts the bars. The tweens are all made for this popup,
    // which lets OnDisable cancel them together.
    engine::Tweening()
        .Value(*this, 0, 1, completeAnimationTime,
               [self](float fill) {
                   if (self) SetFill(self->circleImage, fill);
               })
        .OnComplete([self] {
            if (self) self->MoveBars();
        });
}

void GunUpgradePopup::MoveBars() {
    engine::Tweens& tweens = engine::Tweening();
    engine::Ref<GunUpgradePopup> self(this);
    auto move = [&](const engine::Ref<engine::Slider>& bar, float from, float to) {
        // The tween outlives this call, so its callback keeps its own copy of the slider
        // reference.
        engine::Ref<engine::Slider> target = bar;
        return tweens.Value(*this, from, to, completeSliderTime, [target](float v) { SetBar(target, v); });
    };
    move(clipSlider, currentClip, nextClip);
    move(firerateSlider, currentFireRate, nextFireRate);
    move(reloadSlider, currentReload, nextReload);
    // Written again because LevelText reads the upgrader's level at the moment of the call, and it
    // may have risen since the popup was filled.
    Write(gunUpgradeLevelText, LevelText());
    // The four bars take the same time; the end of this one brings the equip button, and only for
    // a weapon that is in neither slot.
    move(powerSlider, currentPower, nextPower).OnComplete([self] {
        foundation::DataManager* owner = Owner();
        if (!self || !owner) return;
        const foundation::GameData& g = owner->Gamedata();
        const bool equipped = self->gName == g.equipedPrimaryGunName || self->gName == g.equipedSecondaryGunName;
        Show(self->equipedButton, !equipped);
    });
}

void GunUpgradePopup::OnDisable() {
    // The tweens go first, so none of them refills the ring after it is emptied. The stats cleared
    // here have to be set again by SetUpgradeValueValues before the next ring is full, because
    // MoveBars reads them then.
    engine::Tweening().CancelAll(*this);
    SetFill(circleImage, 0);
    currentPower = currentFireRate = currentClip = currentReload = 0;
    nextPower = nextFireRate = nextClip = nextReload = 0;
    foundation::ReleaseMenuSprite(gunImage.Get());
}

void GunUpgradePopup::EquipedButtonClick() {
    if (GunSelectScripts* screen = Screen()) screen->OnEquipButtonPressed();
    Show(equipedButton, false);
    Object().SetActive(false);
}

void GunUpgradePopup::OnCloseButtonClick() {
    // The buttons are worked out again from the save, since the finished step may have been the
    // weapon's last.
    if (GunSelectScripts* screen = Screen()) screen->ButtonHideShowManager(screen->gunName);
    Object().SetActive(false);
}

}  // namespace economy
