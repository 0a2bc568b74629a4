#pragma once
// SkinnedMeshCombiner: merges every skinned mesh under its object into one skinned mesh that
// keeps all their bones, packs the pieces' main textures into one atlas, moves each piece's
// texture coordinates into its place in the atlas and replaces the old renderers by one new
// renderer. The work is spread over frames so that dressing a player does not stall the game.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/foundation/behaviour_base.h"

namespace player {

class SkinnedMeshCombiner : public foundation::BehaviourBase {
public:
    using Completed = std::function<void(engine::SkinnedMeshRenderer&)>;

    bool DestroyOldSkinnedMeshRendererObject = true;  ///< destroy each merged renderer's object
    bool DestroyOldSkinnedMeshRenderer = true;        ///< otherwise destroy only the renderer
    bool DisableOldSkinnedMeshRenderer = true;        ///< also switch each merged renderer off
    int maxAtlasSize = 512;                           ///< pixels, width and height of the atlas
    std::shared_ptr<engine::Material> material;       ///< template of the combined material

    /// Starts a run that ends with the object; `completed` gets the new renderer.
    void Combine(Completed completed);

    /// Packs textures side by side in rows, no gaps, at most `maxSize` wide and tall (shrinking
    /// them all when they do not fit) into `atlas`; one rectangle in 0..1 per texture. A missing
    /// texture takes a small white patch.
    static std::vector<engine::Rect> PackTextures(engine::Texture& atlas,
                                                  const std::vector<std::shared_ptr<engine::Texture>>& textures,
                                                  int maxSize);
    /// A texture coordinate moved into its atlas rectangle (the whole part dropped, sign kept).
    static engine::Vector2 AtlasCoordinate(engine::Vector2 uv, const engine::Rect& rect);

private:
    engine::Sequence SkinnedMeshCombinerCorotine(Completed completed);
};

}  // namespace player
