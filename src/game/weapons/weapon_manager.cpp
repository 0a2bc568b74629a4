#include "game/weapons/weapon_manager.h"

#include "game/foundation/interface_helper.h"

namespace weapons {

namespace {
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<WeaponManager, IWeaponManagerParticipant, player::IPlayerParticipant>(
        foundation::kLogicOrder);
}

void WeaponManager::Awake() { WeaponManagerMediator::CreateInstance(*this); }

bool WeaponManager::IsLocalPlayer() const { return Mediator() && Mediator()->IsLocalPlayer(); }

bool WeaponManager::IsServer() const { return !Mediator() || Mediator()->IsServer(); }

// TODO: issue 6 builds the gun tables, the weapon change and the network events; until then the
// manager holds no guns and every call below does nothing.
void WeaponManager::Start() {}
void WeaponManager::InitializeGunList(bool) {}
void WeaponManager::Initialization() {}
void WeaponManager::SendCurrentWeaponName() {}
void WeaponManager::OnWeaponRequested(const std::string&) {}
void WeaponManager::SendSwitchToWeaponOfName(const std::string&) {}
void WeaponManager::SwitchToWeaponOfName(const std::string&, bool) {}
void WeaponManager::ChangeWeapon(const std::string&) {}
void WeaponManager::TryingToChangeSameWeapon() {}
void WeaponManager::ActionOnWeaponChange() {}
void WeaponManager::DoNormalForCurrentWeapon() {}
bool WeaponManager::IsCurrentWeaponAtIndex(int) const { return false; }
void WeaponManager::OnPlayerViewChanged(bool) {}
void WeaponManager::NotLocalPlayer() {}
void WeaponManager::OnPlayerDied() {}
void WeaponManager::OnPlayerSpawned() {}
void WeaponManager::OnGameRestart() {}
void WeaponManager::OnRoundLimitReached() { _isRoundLimitReached = true; }
void WeaponManager::OnFreezeTimePassed() {}
void WeaponManager::LoadWeaponData() {}
void WeaponManager::UpgradeWeapon(const std::string&) {}
void WeaponManager::LoadUpgradeLevelData(std::uint8_t, std::uint8_t) {}
void WeaponManager::SetPlayerAuthorityStatusInWeapons(bool) {}
bool WeaponManager::SupportsCameraMode(std::uint8_t, player::CameraMode) const { return true; }
int WeaponManager::NoOfSupportedCameraModes(std::uint8_t) const { return 3; }
bool WeaponManager::CurrentWepaonSupportsCameraMode(player::CameraMode) const { return false; }
void WeaponManager::ResolveNextWeaponConflicts(const std::string&) {}
int WeaponManager::GetDeathImpactForceOf(std::uint8_t) const { return kDefaultDeathImpactForce; }
bool WeaponManager::IsGunUnlockedInMission(const std::string&) const { return false; }
void WeaponManager::ResetWeaponLocks() {}
void WeaponManager::EnableLaserBeamRaycast(bool) {}
void WeaponManager::EnableLaserBeamLine(bool) {}
engine::Sequence WeaponManager::DisableLaser() { co_return; }
void WeaponManager::YourWeaponPickedUp() {}
void WeaponManager::FireWeapon() {}
void WeaponManager::FireWeapon(engine::Vector3, engine::Quaternion) {}
void WeaponManager::ReloadWeapon() {}
void WeaponManager::ThrowGrenade() {}
void WeaponManager::ThrowGrenade(engine::Vector3, engine::Vector3) {}
void WeaponManager::RemoterFire() {}
void WeaponManager::TriggerStateChange(const std::string&) {}
void WeaponManager::PickUpGun(WeaponForPickUp&) {}
void WeaponManager::AmmoPurchased(const std::string&, int) {}
void WeaponManager::UpdateCurrentAmmoCount(int, const std::string&) {}
void WeaponManager::UpdateTotalAmmoCount(int, const std::string&) {}
void WeaponManager::UpdateAmmoCount(int, int, const std::string&) {}
void WeaponManager::SendYouPickedUpWeaponOf(int, const std::string&) {}
void WeaponManager::ReceiveYouPickedUpWeaponOf(int, const std::string&) {}
void WeaponManager::SendWeaponChangedEvent(std::uint8_t, std::uint8_t) {}
void WeaponManager::SendWeaponFireEvent() {}
void WeaponManager::SendWeaponReloadEvent() {}
void WeaponManager::SendThrowGrenadeEvent() {}
void WeaponManager::SendThrowGrenadeEvent(engine::Vector3, engine::Vector3) {}
void WeaponManager::SendRemoterFireEvent() {}
void WeaponManager::OnWeaponChangedListener(std::uint8_t, std::uint8_t) {}
void WeaponManager::OnWeaponFire() {}
void WeaponManager::OnWeaponReload() {}
void WeaponManager::OnThrowGrenade() {}
void WeaponManager::OnThrowGrenade(engine::Vector3, engine::Vector3) {}
void WeaponManager::OnRemoterFire() {}
void WeaponManager::SendWeaponAmmoCount(std::uint8_t, int, int) {}
void WeaponManager::ReceiveWeaponAmmoCount(std::uint8_t, int, int) {}

}  // namespace weapons
