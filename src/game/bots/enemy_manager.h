#pragma once
// EnemyManager: the scene's one bot coordinator.

#include "game/foundation/singleton.h"

namespace bots {

class EnemyManager : public foundation::Singleton<EnemyManager> {
    // TODO: issue 7 builds the enemy coordination.
};

}  // namespace bots
