#pragma once
// Merging of a level's static meshes, so that a maze draws in a few calls: meshes that share a
// material and lie in the same square area of the level become one mesh, and each such chunk is
// culled by the cameras as a whole.

#include <vector>

#include "engine/scene/object.h"

namespace engine {

class MeshRenderer;

class StaticBatcher {
public:
    /// Side of a chunk's square on the ground (x, z), world units.
    float chunkSize = 32;

    /// Merges every enabled MeshRenderer under `root` (root included) into chunk objects under a new
    /// child of `root` named "StaticBatch", and disables the originals (their colliders stay).
    /// Returns the chunks' renderers.
    std::vector<MeshRenderer*> Combine(SceneObject& root) const;
};

}  // namespace engine
