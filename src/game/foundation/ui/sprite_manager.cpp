/*
 * Keeps loaded sprites and their reference counts in two maps with the same keys, and a list of
 * which image shows which path. AssignSpriteFromPath and UnloadImageSprite work on the list and
 * leave the counting to LoadSpriteAtPath and RemoveSprite. Folder indexing fills the maps ahead of
 * use. The two free functions at the end choose between the menu hub and the manager at the moment
 * of the call.
 */
#include "game/foundation/ui/sprite_manager.h"

#include <algorithm>

#include "engine/core/resources.h"
#include "game/frontend/main_menu_manager.h"

namespace foundation {

engine::Static<engine::Ref<SpriteManager>> SpriteManager::Instance;

void SpriteManager::Awake() {
    engine::Ref<SpriteManager>& held = Instance;
    if (held) return;
    held = this;
    LoadAllSpritesFromFolder(kMaskGunFolder);
}

std::shared_ptr<engine::Sprite> SpriteManager::LoadSpriteAtPath(std::string_view spritePath) {
    // An entry in one map guarantees an entry in the other, so the count is used without a check.
    // This holds as long as both are added and erased together.
    if (auto it = _spritesInUse.find(spritePath); it != _spritesInUse.end()) {
        if (it->second) {
            ++_spriteLocks.find(spritePath)->second;
            return it->second;
        }
        _spritesInUse.erase(it);
        _spriteLocks.erase(_spriteLocks.find(spritePath));
        return nullptr;
    }
    std::string path(spritePath);
    auto sprite = engine::Device::Current().Assets().Load<engine::Sprite>(path);
    _spritesInUse[path] = sprite;
    _spriteLocks[path] = 1;
    return sprite;
}

void SpriteManager::RemoveSprite(std::string_view spritePath) {
    auto it = _spritesInUse.find(spritePath);
    if (it == _spritesInUse.end()) return;
    auto lock = _spriteLocks.find(spritePath);
    // Returns while references remain. A null sprite skips the decrement, so one release drops the
    // record of a failed load.
    if (it->second && --lock->second >= 1) return;
    // Holds the sprite past the erase, because its own path and its texture's path are read for
    // the unloading below.
    std::shared_ptr<engine::Sprite> sprite = it->second;
    _spritesInUse.erase(it);
    _spriteLocks.erase(lock);
    if (!sprite) return;
    engine::Resources& assets = engine::Device::Current().Assets();
    if (sprite->texture && !sprite->texture->Path().empty()) assets.Unload(sprite->texture->Path());
    if (!sprite->Path().empty()) assets.Unload(sprite->Path());
}

void SpriteManager::AssignSpriteFromPath(engine::Image& image, std::string_view path) {
    // Equality looks at the image alone, so the search finds the image's record whatever path it
    // holds.
    SpriteData wanted{std::string(path), &image};
    auto entry = std::find(spriteDatas.begin(), spriteDatas.end(), wanted);
    if (entry == spriteDatas.end()) {
        image.sprite = LoadSpriteAtPath(path);
        spriteDatas.push_back(std::move(wanted));
        return;
    }
    const std::string old = entry->spritePath;
    bool shared = std::any_of(spriteDatas.begin(), spriteDatas.end(),
                              [&](const SpriteData& d) { return !(d == *entry) && d.spritePath == old; });
    if (!shared) RemoveSprite(old);
    image.sprite = LoadSpriteAtPath(path);
    // Looked up again: nothing above adds or drops records, but the iterator is not trusted past calls out.
    entry = std::find(spriteDatas.begin(), spriteDatas.end(), wanted);
    if (entry != spriteDatas.end()) *entry = std::move(wanted);
}

void SpriteManager::UnloadImageSprite(engine::Image& image) {
    // The path can stay empty, as it plays no part in the comparison.
    SpriteData key{{}, &image};
    auto entry = std::find(spriteDatas.begin(), spriteDatas.end(), key);
    if (entry == spriteDatas.end()) return;
    // Copied because the erase removes the record that owns it. The image lets go of the sprite
    // before the release, which may unload it.
    const std::string path = entry->spritePath;
    spriteDatas.erase(entry);
    image.sprite = nullptr;
    RemoveSprite(path);
}

void SpriteManager::LoadAllSpritesFromFolder(std::string_view folderPath) {
    engine::Resources& assets = engine::Device::Current().Assets();
    // Trailing slashes are cut so that "MaskGun/" and "MaskGun" produce the same keys.
    std::string folder(folderPath);
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    for (const std::string& path : assets.List(folder)) {
        auto sprite = assets.Load<engine::Sprite>(path);
        if (!sprite) continue;
        // Without a slash the search gives npos, and adding 1 wraps to 0, so the whole path is
        // kept as the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        const std::string key = folder + "/" + name;
        // A path already held keeps its count.
        if (_spritesInUse.count(key)) continue;
        _spritesInUse[key] = sprite;
        // Loaded but held by nobody: the first LoadSpriteAtPath raises the count to 1, and the
        // matching release brings it back to 0, which unloads the sprite and drops the entry.
        _spriteLocks[key] = 0;
    }
}

// A result of 0 means indexed without a holder, which differs from -1 for an unknown path.
int SpriteManager::ReferenceCount(std::string_view spritePath) const {
    auto it = _spriteLocks.find(spritePath);
    return it == _spriteLocks.end() ? -1 : it->second;
}

void ShowMenuSprite(engine::Image& image, const std::string& path) {
    if (frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get()) {
        hub->LoadSprite(image, path);
    } else {
        // With no hub, a manager must be registered here, because Instance is dereferenced without
        // a test.
        SpriteManager::Instance->AssignSpriteFromPath(image, path);
    }
}

// Unlike showing, releasing accepts that both the hub and the manager are gone and then does
// nothing, so it can be called during teardown.
void ReleaseMenuSprite(engine::Image* image) {
    engine::Ref<engine::Image> live(image);
    if (!live) return;
    if (frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get()) {
        hub->UnloadResourceImage(live.Get());
    } else if (SpriteManager* sprites = SpriteManager::Instance.Get().Get()) {
        sprites->UnloadImageSprite(*live);
    }
}

}  // namespace foundation
