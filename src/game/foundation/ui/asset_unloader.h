#pragma once
// Frees the materials, textures and meshes of a model that is about to be destroyed. On its first
// frame it gathers what the renderers on its object and below use; UnloadAllRelatedAssets then
// drops them from memory (weapon models call it before they go).

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"

namespace foundation {

class AssetUnloader : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<std::shared_ptr<engine::Texture>> textures;
    std::vector<std::shared_ptr<engine::Mesh>> meshes;

    void Start() override;
    /// Unloads every gathered asset; the lists keep their length with empty entries.
    void UnloadAllRelatedAssets();
};

}  // namespace foundation
