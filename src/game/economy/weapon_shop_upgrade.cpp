// The weapon screen's upgrade steps: starting one, completing it, and the two ways to shorten a
// running one. The keeper of running steps and the countdown are in upgrade_timer.cpp.

#include <string>

#include "engine/core/datetime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/store_popups.h"
#include "game/economy/timer_connection.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/reward_popups.h"
#include "game/frontend/start_up_scene.h"
#include "game/services/analytics.h"
#include "game/services/aws_manager.h"
#include "game/services/local_notifications.h"

namespace economy {

namespace {

constexpr const char* kSkipVideoTag = "SKip10Min";

// Owner, Hub and Keeper look their singleton up afresh on every call and can give null, so callers
// test the pointer before using it.
foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }
TimerUpgrader* Keeper() { return TimerUpgrader::Instance.Get().Get(); }

// An empty widget reference is passed over, so callers need no test of their own.
template <class T>
void Show(const engine::Ref<T>& widget, bool on) {
    if (T* w = widget.Get()) w->Object().SetActive(on);
}

void OpenNotEnoughGold() {
    frontend::MainMenuManager* hub = Hub();
    if (NotEnoughGoldPopup* popup = hub ? hub->notEnoughGoldPopup.Get() : nullptr) popup->OpenNotEnoughGoldPopup();
}

// upgradeLevel counts from 0: with 5 steps, level 3 still has one left (4 < 5) and level 4 has
// none (5 < 5).
bool HasStepLeft(const GunWeaponUpgrader& upgrader) { return upgrader.upgradeLevel + 1 < upgrader.StepCount(); }

}  // namespace

void GunSelectScripts::OnUpgradeButtonPressed() {
    foundation::DataManager* owner = Owner();
    GunWeaponUpgrader* upgrader = gunWeaponUpgraders->Get(gunName);
    if (!owner || !upgrader) return;
    if (!owner->Gamedata().Unlockgun.Contains(gunName) || TimerUpgrader::IsRunning(gunName)) return;
    upgrader->LoadData();
    // At the top there is nothing to buy: the step lookup would charge for the top step again.
    if (!HasStepLeft(*upgrader)) return;
    // The copy matters: EndGunUpgradeTimer compares its name with gunName, and a reference to
    // gunName itself would follow any change of selection and always match.
    const std::string name = gunName;
    GunUpgradeProcess(name, *upgrader);
}

// A free upgrade, when one is left, goes before gold and completes the step at once. Otherwise the
// gold is taken at the press, and the step either completes now or is handed to the keeper. With
// 500 gold, a price of 300 and 30 minutes, 200 gold remains and the end lies 30 minutes from now.
void GunSelectScripts::GunUpgradeProcess(const std::string& name, GunWeaponUpgrader& upgrader) {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& g = owner->Gamedata();
    if (g.FreeGunUpgrade() >= 1) {
        // Spent before EndGunUpgradeTimer, whose save then already holds the lower count.
        g.SetFreeGunUpgrade(g.FreeGunUpgrade() - 1);
        EndGunUpgradeTimer(name);
        ButtonHideShowManager(name);
        // Going from 1 to 0 free upgrades puts a price back on the button; going from 3 to 2 shows
        // ": 2". The level has moved by now, so the price is that of the following step.
        if (g.FreeGunUpgrade() < 1) {
            if (engine::Text* t = gunUpgradePrice.Get())
                t->text = " " + std::to_string(upgrader.GetNextUpgradeParameters().price);
        } else if (engine::Text* t = freeUpgradeValue.Get()) {
            t->text = ": " + std::to_string(g.FreeGunUpgrade());
        }
    } else {
        const foundation::WeaponUpgradeParameters& step = upgrader.GetNextUpgradeParameters();
        const int minutes = step.minutes;
        // Gold equal to the price is enough.
        if (g.Gold() < step.price) {
            OpenNotEnoughGold();
        } else {
            g.SetGold(g.Gold() - step.price);
            // A step of 0 minutes completes within the press and gets neither a keeper entry nor a
            // notification.
            if (minutes < 1) {
                EndGunUpgradeTimer(name);
            } else {
                const engine::TimeSpan length = engine::TimeSpan::FromMinutes(minutes);
                // The keeper is given an absolute UTC end, not a duration;
                // OnInstantDeliveryButtonPressed compares that end with the same clock.
                if (TimerUpgrader* keeper = Keeper())
                    keeper->UnlockItem(name, frontend::InternetTime::CurrentUtcTime() + length);
                services::LNBase::ScheduleWeaponUpdgradeNotification(length, name);
            }
        }
    }
    owner->SaveDataProcess(false);
    ShowUpgradeTimerText(name);
}

// Completes a step for any gun, not just the selected one, which is why the screen's own widgets
// change only when the names match.
void GunSelectScripts::EndGunUpgradeTimer(const std::string& name) {
    GunWeaponUpgrader* upgrader = gunWeaponUpgraders->Get(name);
    foundation::DataManager* owner = Owner();
    if (!upgrader || !owner) return;
    upgrader->LoadData();
    GunUpgradePopup* popup = gunUpgradePopup.Get();
    // The popup is filled before GotoNextUpgrade, while upgradeLevel is still the old one, and
    // only when this screen is active.
    if (popup && Object().ActiveInHierarchy()) {
        popup->SetUpgradeValueValues(name);
        popup->GunUpgardedSuceesfully(name);
    }
    upgrader->GotoNextUpgrade();
    services::Analytics::LogGunUpgrade(name, owner->Gamedata().Level());
    if (gunName == name) {
        GunInformationTableSet(name);
        ButtonHideShowManager(name);
        Show(upgradeTimerCircle, false);
        Show(skip10Min, false);
        Show(instantDelivery, false);
    }
    // The new level is saved locally before the cloud synchronisation starts, and the two
    // notifications below come last, so their listeners find the upgrade already recorded.
    owner->SaveDataProcess(false);
    if (services::AWSManager* cloud = services::AWSManager::Instance.Get().Get())
        cloud->SynchronizeCognitoData(nullptr, true);
    OnUpgradeWeapon(name);
    OnGunUpgraded(name, upgrader->upgradeLevel);
}

void GunSelectScripts::ShowUpgradeTimerText(const std::string& name) {
    // Hidden first, so every early return below leaves the circle off.
    Show(upgradeTimerCircle, false);
    foundation::DataManager* owner = Owner();
    if (!owner || !owner->Gamedata().Unlockgun.Contains(name)) return;
    const std::optional<engine::DateTime> end = TimerUpgrader::UnlockTimeOf(name);
    if (!end) return;
    if (CheckUpgradeTimer* countdown = checkUpgradeTimer.Get()) countdown->StartRentTime(*end, name);
    // The label shows the step's full price whatever time is left, the same amount
    // OnInstantDeliveryButtonPressed charges.
    if (GunWeaponUpgrader* upgrader = gunWeaponUpgraders->Get(name))
        if (engine::Text* t = instantDeliveryPrice.Get())
            t->text = std::to_string(upgrader->GetNextUpgradeParameters().price);
}

void GunSelectScripts::OnInstantDeliveryButtonPressed() {
    foundation::DataManager* owner = Owner();
    GunWeaponUpgrader* upgrader = gunWeaponUpgraders->Get(gunName);
    // Only a running step can be delivered: a second press after the end moved is no second charge.
    if (!owner || !upgrader || !TimerUpgrader::IsRunning(gunName)) return;
    const std::optional<engine::DateTime> end = TimerUpgrader::UnlockTimeOf(gunName);
    // A step whose end has been reached has no wait left to buy off, so no gold is taken.
    if (*end <= frontend::InternetTime::CurrentUtcTime()) return;
    foundation::GameData& g = owner->Gamedata();
    const int price = upgrader->GetNextUpgradeParameters().price;
    if (g.Gold() < price) {
        OpenNotEnoughGold();
        return;
    }
    g.SetGold(g.Gold() - price);
    owner->SaveDataProcess(false);
    if (TimerUpgrader* keeper = Keeper()) keeper->ClearTimerForPaidUpgrade(gunName);
    Show(skip10Min, false);
    Show(instantDelivery, false);
    Show(upgradeTimerCircle, false);
    GunInformationTableSet(gunName);
    ButtonHideShowManager(gunName);
}

void GunSelectScripts::OnSkip10MinuteButtonPressed() {
    // The callback holds a Ref instead of `this`: if the screen is destroyed before the reward
    // arrives, Get gives null and nothing is shortened.
    engine::Ref<GunSelectScripts> self(this);
    frontend::PlayRewardedVideo(
        [self] {
            GunSelectScripts* screen = self.Get();
            TimerUpgrader* keeper = Keeper();
            if (screen && keeper) keeper->MinusTimeFromUpgradeTimer(screen->gunName);
        },
        kSkipVideoTag, true);
}

}  // namespace economy
