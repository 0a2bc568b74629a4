#pragma once
// Things a level places to shape the bots' world: the links bots leap or vault across, and the
// spawner that sends bots in waves.

#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace bots {

/// A leap or vault beside an off-mesh link of the navigation mesh.
class ParkourNavLink : public engine::Behaviour {
public:
    engine::Vector3 position;                      ///< the link's start
    engine::Ref<engine::Transform> destTransform;  ///< the link's end
    std::string animString;                        ///< "Leap" or "Vault"
    // TODO: issue 7 builds the link's kind and its registration.
};

/// Sends bots into the level in waves.
class SpawnerScript : public engine::Behaviour {
    // TODO: issue 7 builds the waves.
};

}  // namespace bots
