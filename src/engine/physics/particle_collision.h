#pragma once
// Lets a particle system strike the level: each particle's step is a line cast through the
// physics world, so blood and sparks stop on walls and floors and leave their hit records.

#include "engine/physics/physics.h"

namespace engine {

class ParticleSystem;

/// Switches the system's collision on and points it at the colliders of `layerMask`; triggers
/// are passed through, since nothing solid is there.
void CollideWithLevel(ParticleSystem& ps, int layerMask = Physics::DefaultRaycastLayers);

}  // namespace engine
