#pragma once
// Character skins loaded only while a character shows them. PlayerTextureManager holds reference
// counts on materials and textures by resources path, as the sprite managers do for UI art;
// RuntimeTextureManager gives a set of renderers their own copy of a named material each time its
// object is enabled.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/device.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"

namespace foundation {

/// The first manager alive becomes Instance; a later one leaves it.
class PlayerTextureManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<PlayerTextureManager>> Instance;

    void Awake() override;
    /// Forgets the textures (the materials stay).
    void OnDestroy() override;

    /// The material, taking one reference. A path that names nothing gives null and is remembered
    /// once: the next request forgets it.
    std::shared_ptr<engine::Material> LoadMaterialAtPath(std::string_view materialPath);
    /// Releases one reference; the last unloads the material.
    void RemoveMaterial(std::string_view materialPath);
    std::shared_ptr<engine::Texture> LoadTextureAtPath(std::string_view texturePath);
    void RemoveTexture(std::string_view texturePath);

    /// References held on the path; -1 when it is not known.
    int MaterialReferences(std::string_view materialPath) const;

private:
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> _materialInUse;
    std::map<std::string, int, std::less<>> _materialLocks;
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> _texturesInUse;
    std::map<std::string, int, std::less<>> _textureLocks;
};

struct RendererMaterialPair {
    std::string materialName;  ///< resources path of a material
    std::vector<engine::Ref<engine::Renderer>> renderers;
};

class RuntimeTextureManager : public engine::Behaviour {
public:
    std::vector<RendererMaterialPair> rendererMaterialPairs;

    void OnEnable() override { LoadMaterials(); }

    /// Gives every renderer of each pair one new copy of the pair's material.
    void LoadMaterials();
    /// Takes the material off the first renderer of each pair and unloads its main texture.
    void UnloadMaterials();
};

}  // namespace foundation
