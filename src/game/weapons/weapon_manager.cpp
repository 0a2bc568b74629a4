#include "game/weapons/weapon_manager.h"

#include "game/foundation/interface_helper.h"

namespace weapons {

namespace {
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<WeaponManager, IWeaponManagerParticipant>(foundation::kLogicOrder);
}

void WeaponManager::Awake() { WeaponManagerMediator::CreateInstance(*this); }

bool WeaponManager::IsLocalPlayer() const { return Mediator() && Mediator()->IsLocalPlayer(); }

bool WeaponManager::IsServer() const { return !Mediator() || Mediator()->IsServer(); }

}  // namespace weapons
