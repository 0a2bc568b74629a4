/*
 * Shares loaded materials and textures among their users by resources path, and gives sets of
 * renderers their own material copies. The manager's load calls go through Take and its remove
 * calls through Give; both work on a pair of maps holding the asset and its reference count under
 * the same key, added and erased together. A null asset in the map marks a path whose load failed.
 * RuntimeTextureManager stays outside these counts and deals with the resources directly.
 */
#include "game/foundation/ui/runtime_textures.h"

#include "engine/core/resources.h"

namespace foundation {

engine::Static<engine::Ref<PlayerTextureManager>> PlayerTextureManager::Instance;

namespace {

engine::Resources& Assets() { return engine::Device::Current().Assets(); }

/// The counted load both kinds share.
template <class T>
std::shared_ptr<T> Take(std::map<std::string, std::shared_ptr<T>, std::less<>>& inUse,
                        std::map<std::string, int, std::less<>>& locks, std::string_view path) {
    // Since both maps hold the same keys, the count is found without a check. After a failed load
    // the entry is null: the second request drops it and returns null without touching the
    // resources, and the third tries the load again.
    if (auto it = inUse.find(path); it != inUse.end()) {
        if (it->second) {
            ++locks.find(path)->second;
            return it->second;
        }
        inUse.erase(it);
        locks.erase(locks.find(path));
        return nullptr;
    }
    std::string key(path);
    auto asset = Assets().Load<T>(key);
    inUse[key] = asset;
    locks[key] = 1;
    return asset;
}

// The counterpart of Take; an unknown path is ignored. After two loads the count is 2: the first
// release lowers it to 1 and returns, the second reaches 0 and unloads.
template <class T>
void Give(std::map<std::string, std::shared_ptr<T>, std::less<>>& inUse, std::map<std::string, int, std::less<>>& locks,
          std::string_view path) {
    auto it = inUse.find(path);
    if (it == inUse.end()) return;
    auto lock = locks.find(path);
    // A null asset skips the decrement and falls through, so a single release drops the record of
    // a failed load.
    if (it->second && --lock->second >= 1) return;
    const bool loaded = it->second != nullptr;
    // Copied because the erase destroys the node that owns the key, and Unload needs it
    // afterwards.
    const std::string key = it->first;
    inUse.erase(it);
    locks.erase(lock);
    if (loaded) Assets().Unload(key);
}

}  // namespace

void PlayerTextureManager::Awake() {
    engine::Ref<PlayerTextureManager>& held = Instance;
    if (!held) held = this;
}

void PlayerTextureManager::OnDestroy() {
    _texturesInUse.clear();
    _textureLocks.clear();
}

std::shared_ptr<engine::Material> PlayerTextureManager::LoadMaterialAtPath(std::string_view materialPath) {
    return Take(_materialInUse, _materialLocks, materialPath);
}
void PlayerTextureManager::RemoveMaterial(std::string_view materialPath) {
    Give(_materialInUse, _materialLocks, materialPath);
}
std::shared_ptr<engine::Texture> PlayerTextureManager::LoadTextureAtPath(std::string_view texturePath) {
    return Take(_texturesInUse, _textureLocks, texturePath);
}
void PlayerTextureManager::RemoveTexture(std::string_view texturePath) {
    Give(_texturesInUse, _textureLocks, texturePath);
}

int PlayerTextureManager::MaterialReferences(std::string_view materialPath) const {
    auto it = _materialLocks.find(materialPath);
    return it == _materialLocks.end() ? -1 : it->second;
}

void RuntimeTextureManager::LoadMaterials() {
    for (const RendererMaterialPair& pair : rendererMaterialPairs) {
        auto original = Assets().Load<engine::Material>(pair.materialName);
        // A name that is no material leaves the renderers as they are.
        if (!original) continue;
        // One copy per pair, shared by its renderers, so that clearing its texture in
        // UnloadMaterials leaves the loaded original untouched.
        auto copy = std::make_shared<engine::Material>(*original);
        for (const auto& renderer : pair.renderers)
            if (renderer) renderer->SetSharedMaterial(copy);
    }
}

void RuntimeTextureManager::UnloadMaterials() {
    for (const RendererMaterialPair& pair : rendererMaterialPairs) {
        if (pair.renderers.empty() || !pair.renderers.front()) continue;
        engine::Renderer& first = *pair.renderers.front();
        // Kept before the renderer lets go of it, since its texture is still needed below.
        std::shared_ptr<engine::Material> material =
            first.sharedMaterials.empty() ? nullptr : first.sharedMaterials.front();
        first.SetSharedMaterial(nullptr);
        if (!material || !material->mainTexture) continue;
        if (!material->mainTexture->Path().empty()) Assets().Unload(material->mainTexture->Path());
        material->mainTexture = nullptr;
    }
}

}  // namespace foundation
