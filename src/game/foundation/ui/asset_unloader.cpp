/*
 * Collects the assets a model draws with in Start and releases them on request. Materials come
 * first because the textures are read from them; meshes are gathered separately from mesh filters
 * and skinned renderers. The lists hold shared pointers, so what they name stays alive until
 * UnloadAllRelatedAssets empties the entries.
 */
#include "game/foundation/ui/asset_unloader.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace foundation {

namespace {
/// Texture properties gathered besides the main texture.
constexpr const char* kExtraMaps[] = {"_BumpMap", "_SpecGlossMap"};

// Assets without a path are only let go, not unloaded by path. Looping by reference clears the
// list's own pointers, so a second call skips those entries.
template <class T>
void Unload(std::vector<std::shared_ptr<T>>& list) {
    engine::Resources& assets = engine::Device::Current().Assets();
    for (auto& asset : list) {
        if (!asset) continue;
        if (!asset->Path().empty()) assets.Unload(asset->Path());
        asset = nullptr;
    }
}
}  // namespace

void AssetUnloader::Start() {
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>()) {
        for (const auto& material : renderer->sharedMaterials) {
            if (material && std::find(materials.begin(), materials.end(), material) == materials.end())
                materials.push_back(material);
        }
    }
    for (const auto& material : materials) {
        if (material->mainTexture) textures.push_back(material->mainTexture);
        for (const char* name : kExtraMaps) {
            // A map is read only where the material has that property.
            if (!material->HasProperty(name)) continue;
            if (auto texture = material->GetTexture(name)) textures.push_back(texture);
        }
    }
    for (engine::MeshFilter* filter : GetComponentsInChildren<engine::MeshFilter>(true))
        if (filter->sharedMesh) meshes.push_back(filter->sharedMesh);
    for (engine::SkinnedMeshRenderer* skinned : GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
        if (skinned->sharedMesh) meshes.push_back(skinned->sharedMesh);
}

void AssetUnloader::UnloadAllRelatedAssets() {
    Unload(materials);
    Unload(textures);
    Unload(meshes);
}

}  // namespace foundation
