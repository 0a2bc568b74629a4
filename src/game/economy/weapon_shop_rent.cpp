// The weapon screen's rent button and the countdown of the rented weapon shown.

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/economy/store_popups.h"
#include "game/economy/timer_connection.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_up_scene.h"
#include "game/services/analytics.h"
#include "game/services/local_notifications.h"

namespace economy {

namespace {

foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }

template <class T>
void Show(const engine::Ref<T>& widget, bool on) {
    if (T* w = widget.Get()) w->Object().SetActive(on);
}

}  // namespace

void GunSelectScripts::ShowRentCountdown(bool on) {
    Show(rentTimer, on);
    if (engine::Image* ring = rentTimerCircle.Get()) {
        if (on) ring->fillAmount = 1;
        ring->Object().SetActive(on);
        // The ring and the time sit on one row, shown while either is.
        if (engine::SceneObject* row = ring->Object().Parent()) row->SetActive(on);
    }
}

void GunSelectScripts::OnRentButtonPressed() {
    foundation::DataManager* owner = Owner();
    if (!owner || gunName.empty()) return;
    GunWeaponUpgrader* upgrader = gunWeaponUpgraders->Get(gunName);
    if (!upgrader) return;
    foundation::GameData& g = owner->Gamedata();
    const std::string name = gunName;
    // A second press before the buttons change must not charge again for what is owned.
    if (g.Unlockgun.Contains(name)) return;
    const int price = upgrader->weaponUnlockParameters->rentPrice;
    if (g.Cash() < price) {
        frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
        if (NotEnoughCashPopup* popup = hub ? hub->notEnoughCashPopup.Get() : nullptr) popup->OpenNotEnoughCashPopup();
        return;
    }
    g.SetCash(g.Cash() - price);
    g.Unlockgun.Add(name, true);
    g.RentgunsList.Add(name, true);
    const double minutes = owner->rentGunTimeInMinutes;
    const engine::DateTime expiry = frontend::InternetTime::CurrentUtcTime().AddMinutes(minutes);
    if (TimerConnection* keeper = TimerConnection::Instance.Get().Get()) {
        keeper->UnlockItem(name, expiry);
    } else {
        // Without the menu's keeper the expiry is still stored: the next menu start ends it.
        TimerConnection::SaveUnlockItem(name, expiry);
    }
    services::LNBase::ScheduleWeaponRentNotification(engine::TimeSpan::FromMinutes(minutes), name);
    OnGunRented(name);
    Show(rentTimerCircle, true);
    owner->SaveDataProcess(false);
    services::Analytics::LogEventWithParam("RentGun", "gunName", std::string_view(name));
    ButtonHideShowManager(name);
    OnEquipButtonPressed();
}

void GunSelectScripts::ShowRentTimerText(const std::string& name) {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    if (!owner->Gamedata().RentgunsList.Contains(name)) {
        ShowRentCountdown(false);
        return;
    }
    const std::optional<engine::DateTime> expiry = TimerConnection::UnlockTimeOf(name);
    if (!expiry) return;
    ShowRentCountdown(true);
    if (CheckRentTimer* countdown = checkRentTimer.Get()) countdown->StartRentTime(*expiry, name);
}

}  // namespace economy
