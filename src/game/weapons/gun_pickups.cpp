#include "game/weapons/gun_pickups.h"

#include "game/foundation/utility.h"

namespace weapons {

engine::Static<engine::Ref<GunPrefabManager>> GunPrefabManager::Instance;
engine::Static<engine::Ref<GunPickupManager>> GunPickupManager::Instance;

void GunPrefabManager::Awake() { foundation::Utility::InitializeSingleton(Instance, *this, true); }

}  // namespace weapons
