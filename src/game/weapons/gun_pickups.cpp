#include "game/weapons/gun_pickups.h"

#include "game/foundation/utility.h"

namespace weapons {

engine::Static<engine::Ref<GunPickupManager>> GunPickupManager::Instance;

}  // namespace weapons
