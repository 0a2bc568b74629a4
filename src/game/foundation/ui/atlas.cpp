/*
 * Shares sprite atlases between their users by counting references per path. TakeAtlas asks the
 * manager, which either raises the count of the copy kept under that path or instantiates the
 * template with a count of one; GiveBackAtlas lowers the count, and at zero the copy is destroyed
 * and its resource unloaded. A live atlas remembers the images and textures registered with it, so
 * that DestroyAtlas can blank the images before it unloads the textures. _atlasesInUse and
 * _atlasLocks hold the same paths and must change together.
 */
#include "game/foundation/ui/atlas.h"

#include <algorithm>

#include "engine/core/resources.h"
#include "engine/core/sequence.h"

namespace foundation {

engine::Static<engine::Ref<AtlasManager>> AtlasManager::Instance;

namespace {
/// Drops the kept copy of a loaded picture, so that its memory goes once nothing shows it.
void UnloadFromMemory(const engine::Asset& asset) {
    if (!asset.Path().empty()) engine::Device::Current().Assets().Unload(asset.Path());
}
}  // namespace

void Atlas::Awake() {
    m_atlasReferences.clear();
    m_atlasSprites.clear();
    // When a name is listed twice, the later sprite wins.
    for (const SpritePair& pair : m_spritesList) m_atlasSprites[pair.m_spriteName] = pair.m_sprite;
}

// Only looks up: a texture reached this way is not registered, so DestroyAtlas does not unload it
// on that account.
std::shared_ptr<engine::Sprite> Atlas::GetSprite(std::string_view name) const {
    auto it = m_atlasSprites.find(name);
    return it == m_atlasSprites.end() ? nullptr : it->second;
}

void Atlas::RegisterTexture(const std::shared_ptr<engine::Sprite>& sprite) {
    // Accepting null here lets callers pass on the result of a failed GetSprite unchecked.
    if (!sprite || !sprite->texture) return;
    if (std::find(m_assets.begin(), m_assets.end(), sprite->texture) == m_assets.end())
        m_assets.push_back(sprite->texture);
}

std::shared_ptr<engine::Sprite> Atlas::GetSpriteImageRegistrationNotRequired(std::string_view name) {
    std::shared_ptr<engine::Sprite> sprite = GetSprite(name);
    RegisterTexture(sprite);
    return sprite;
}

// An unknown name leaves the image without a sprite but still registered. Assigning to the same
// image again adds no second entry.
void Atlas::AssignSprite(engine::Image& image, std::string_view name) {
    engine::Ref<engine::Image> ref(&image);
    if (std::find(m_atlasReferences.begin(), m_atlasReferences.end(), ref) == m_atlasReferences.end())
        m_atlasReferences.push_back(ref);
    image.sprite = GetSprite(name);
    RegisterTexture(image.sprite);
}

void Atlas::RegisterImageForLoadedSprite(engine::Image& image) {
    engine::Ref<engine::Image> ref(&image);
    if (std::find(m_atlasReferences.begin(), m_atlasReferences.end(), ref) == m_atlasReferences.end())
        m_atlasReferences.push_back(ref);
    RegisterTexture(image.sprite);
}

void Atlas::RemoveSprite(engine::Image& image) {
    engine::Ref<engine::Image> ref(&image);
    auto it = std::find(m_atlasReferences.begin(), m_atlasReferences.end(), ref);
    // An image that was never registered here keeps its sprite, which may come from elsewhere.
    if (it == m_atlasReferences.end()) return;
    m_atlasReferences.erase(it);
    image.sprite = nullptr;
}

void Atlas::DestroyAtlas() {
    for (const engine::Ref<engine::Image>& image : m_atlasReferences)
        if (image) image->sprite = nullptr;
    m_atlasReferences.clear();
    m_spritesList.clear();
    m_atlasSprites.clear();
    for (const auto& texture : m_assets) UnloadFromMemory(*texture);
    m_assets.clear();
    engine::Destroy(Object());
}

void AtlasManager::Awake() {
    engine::Ref<AtlasManager>& held = Instance;
    // The first manager to wake stays the shared one; a later one takes its place only once that
    // is gone.
    if (!held) held = this;
}

Atlas* AtlasManager::Keep(const std::string& path, engine::SceneObject& original) {
    // Checked before instantiating, so a template without an Atlas leaves no stray copy in the
    // scene.
    if (!original.GetComponent<Atlas>()) return nullptr;
    engine::SceneObject& copy = engine::Instantiate(original);
    Atlas* atlas = copy.GetComponent<Atlas>();
    _atlasesInUse[path] = atlas;
    _atlasLocks[path] = 1;
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(copy);
    return atlas;
}

Atlas* AtlasManager::LoadAtlasAtPath(std::string_view atlasPath) {
    if (auto it = _atlasesInUse.find(atlasPath); it != _atlasesInUse.end()) {
        if (Atlas* atlas = it->second.Get()) {
            // The lookup is used unchecked because every path in _atlasesInUse also has a count.
            ++_atlasLocks.find(atlasPath)->second;
            return atlas;
        }
        _atlasesInUse.erase(it);
        _atlasLocks.erase(_atlasLocks.find(atlasPath));
        return nullptr;
    }
    engine::SceneObject* original = engine::Device::Current().Assets().LoadTemplate(atlasPath);
    return original ? Keep(std::string(atlasPath), *original) : nullptr;
}

// The path is an owned string and the manager a checked reference because both are used after the
// wait, when the caller's text or the manager itself may be gone.
engine::Sequence AtlasManager::LoadLater(engine::Ref<AtlasManager> manager, std::string path,
                                         std::shared_ptr<engine::ResourceRequest> request,
                                         std::function<void(Atlas&)> loaded) {
    while (!request->isDone) co_await engine::NextFrame();
    auto asset = std::dynamic_pointer_cast<engine::Template>(request->asset);
    if (!asset || !manager) co_return;
    // Two overlapping loads of one path join: the later one takes a reference on the first's copy.
    Atlas* atlas =
        manager->GetAtlasRefernce(path) ? manager->LoadAtlasAtPath(path) : manager->Keep(path, asset->Root());
    if (atlas && loaded) loaded(*atlas);
}

void AtlasManager::LoadAtlasAtPathAsync(std::string_view atlasPath, std::function<void(Atlas&)> loaded) {
    if (_atlasesInUse.find(atlasPath) != _atlasesInUse.end()) {
        LoadAtlasAtPath(atlasPath);
        return;
    }
    auto request = engine::Device::Current().Assets().LoadAsync(atlasPath);
    engine::Timing::Run(LoadLater(this, std::string(atlasPath), std::move(request), std::move(loaded)))
        .CancelWith(*this);
}

// Gives back one reference. With a count of 2 the first call leaves 1 and returns; the second
// reaches 0 and destroys the atlas. A path that is not kept is ignored, and an entry whose atlas
// is already gone is dropped whatever its count.
void AtlasManager::RemoveAtlas(std::string_view atlasPath) {
    auto it = _atlasesInUse.find(atlasPath);
    if (it == _atlasesInUse.end()) return;
    auto lock = _atlasLocks.find(atlasPath);
    engine::Ref<Atlas> atlas = it->second;
    if (!atlas) {
        _atlasesInUse.erase(it);
        _atlasLocks.erase(lock);
        return;
    }
    if (--lock->second >= 1) return;
    // Copied because erasing the entry destroys its key, and the path is still needed for the
    // final unload.
    const std::string path = it->first;
    _atlasesInUse.erase(it);
    _atlasLocks.erase(lock);
    atlas->DestroyAtlas();
    // The atlas resource holds the sprites and their textures: drop it too, so the memory goes.
    engine::Device::Current().Assets().Unload(path);
}

Atlas* AtlasManager::GetAtlasRefernce(std::string_view atlasPath) const {
    auto it = _atlasesInUse.find(atlasPath);
    return it == _atlasesInUse.end() ? nullptr : it->second.Get();
}

int AtlasManager::ReferenceCount(std::string_view atlasPath) const {
    auto it = _atlasLocks.find(atlasPath);
    return it == _atlasLocks.end() ? 0 : it->second;
}

Atlas* TakeAtlas(std::string_view atlasPath) {
    AtlasManager* atlases = AtlasManager::Instance.Get().Get();
    return atlases ? atlases->LoadAtlasAtPath(atlasPath) : nullptr;
}

void GiveBackAtlas(std::string_view atlasPath, engine::Ref<Atlas>& held) {
    // Since the holder's reference is cleared below, giving back twice through the same reference
    // lowers the count only once.
    if (!held) return;
    held = nullptr;
    if (AtlasManager* atlases = AtlasManager::Instance.Get().Get()) atlases->RemoveAtlas(atlasPath);
}

}  // namespace foundation
