#include "game/economy/missions_manager.h"

namespace economy {

engine::Static<engine::Ref<MissionsManager>> MissionsManager::Instance;

}  // namespace economy
