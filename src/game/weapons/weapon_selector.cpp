#include "game/weapons/weapon_selector.h"

#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/weapon_manager.h"

namespace weapons {

// TODO: issue 6 builds the slots: the weapon change, the ammunition flow to the manager, the HUD
// text, climbing and the aim; until then the slots only keep their counts.
void UpdateCurrentGunAmmoTextInUI2::Execute() {}
void UpdateAmmoTextInUI::Execute() {}

void weaponselector::Awake() {}
void weaponselector::Start() {}
void weaponselector::Update() {}
void weaponselector::OnDestroy() {}
void weaponselector::SetCurrentAmmo(int value) {
    if (_ammoUpdateAllowed) _currentammo = value;
}
void weaponselector::SetCanSwitch(bool value) {
    _canSwitch = value;
    switchWeaponAbilityChanged(value);
}
void weaponselector::SetCurrentWeaponAmmo(int amount) {
    if (currentWeapon >= 0 && currentWeapon < static_cast<int>(WeaponsAmmo.size()))
        WeaponsAmmo[static_cast<std::size_t>(currentWeapon)] = amount;
}
void weaponselector::InitCurrentWeaponAmmo(int amount) { SetCurrentWeaponAmmo(amount); }
void weaponselector::UpdateCurrentWeaponAmmo(int amount) { SetCurrentWeaponAmmo(amount); }
void weaponselector::SetCurrentAmmoOf(const std::string&, int currentAmmo) { SetCurrentAmmo(currentAmmo); }
void weaponselector::UpdateWeaponAmmoOf(const std::string&, int totalAmmo) { UpdateCurrentWeaponAmmo(totalAmmo); }
void weaponselector::PickAmmo(int, int) {}
void weaponselector::playSwithSound() {}
void weaponselector::SetAmmoTextInGamePlayUi() {}
void weaponselector::ShowAim(bool) {}
void weaponselector::ReloadWeapon() {}
void weaponselector::FireWeapon() {}
void weaponselector::FireWeapon(engine::Vector3, engine::Quaternion) {}
void weaponselector::RemoterFire() {}
void weaponselector::StateChangeTrigger(const std::string&) {}
void weaponselector::OnPlayerDied() { _isPlayerDied = true; }
void weaponselector::OnGameRestart() { _isPlayerDied = false; }
engine::Sequence weaponselector::hidecurrentWeapon(int, bool) { co_return; }
engine::Sequence weaponselector::unhidecurrentWeapon(int, bool) { co_return; }
void weaponselector::SwitchWeapon(int) {}
void weaponselector::SwitchWeaponProcess(int) {}
void weaponselector::SwitchWeaponProcessReceived(int) {}
void weaponselector::RetractWeapon() {}
void weaponselector::EnableCurrentWeapon(int) {}
engine::Sequence weaponselector::SelectSequence(int) { co_return; }

}  // namespace weapons
