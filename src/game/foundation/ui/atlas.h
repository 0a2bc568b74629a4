#pragma once
// Sprite atlases by resources path, with reference counts. An atlas resource is a template whose
// root carries an Atlas: its sprites by name, the images that show them and the textures to unload
// when it goes. AtlasManager loads a scene copy of an atlas at the first request of its path,
// hands the same copy to every later request and destroys it at the last release, which clears
// the sprite of every image that used it. Every LoadAtlasAtPath is paired with one RemoveAtlas.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"

namespace engine {
class Sequence;
struct ResourceRequest;
}  // namespace engine

namespace foundation {

/// One loaded sprite atlas (the root component of an atlas resource).
class Atlas : public engine::Behaviour {
public:
    struct SpritePair {
        std::string m_spriteName;
        std::shared_ptr<engine::Sprite> m_sprite;
    };

    /// The atlas's sprites as authored; names are unique.
    std::vector<SpritePair> m_spritesList;

    /// Builds the name map and starts an empty image list.
    void Awake() override;

    /// The sprite of that name, or null.
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const;
    /// The same, noting its texture (once) for unloading; the image that will show it is not noted.
    std::shared_ptr<engine::Sprite> GetSpriteImageRegistrationNotRequired(std::string_view name);
    /// Shows the named sprite on the image (a name the atlas lacks clears it) and notes the image.
    void AssignSprite(engine::Image& image, std::string_view name);
    /// Notes the image (once) and the texture it shows (once).
    void RegisterImageForLoadedSprite(engine::Image& image);
    /// When the image is noted: forgets it and clears its sprite.
    void RemoveSprite(engine::Image& image);
    /// Clears the sprite of every noted image, unloads the textures and destroys the atlas's object.
    void DestroyAtlas();

    /// Images noted as showing this atlas's sprites (dead ones included until the atlas goes).
    const std::vector<engine::Ref<engine::Image>>& References() const { return m_atlasReferences; }
    const std::vector<std::shared_ptr<engine::Texture>>& Assets() const { return m_assets; }

private:
    void RegisterTexture(const std::shared_ptr<engine::Sprite>& sprite);

    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> m_atlasSprites;
    std::vector<engine::Ref<engine::Image>> m_atlasReferences;
    std::vector<std::shared_ptr<engine::Texture>> m_assets;
};

/// Owns the reference counts of the loaded atlases. The first manager whose object is alive
/// becomes Instance; a later one stays inert.
class AtlasManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<AtlasManager>> Instance;

    /// Loaded copies outlive scene loads.
    bool dontDestroyOnLoad = true;

    void Awake() override;

    /// The loaded copy of the atlas, taking one reference; null when the path names no atlas, or
    /// once when its copy was destroyed behind the manager's back (the next request loads afresh).
    Atlas* LoadAtlasAtPath(std::string_view atlasPath);
    /// The same, finishing on a later frame; `loaded` gets the copy of a fresh load only.
    void LoadAtlasAtPathAsync(std::string_view atlasPath, std::function<void(Atlas&)> loaded);
    /// Releases one reference; the last destroys the copy.
    void RemoveAtlas(std::string_view atlasPath);
    /// The loaded copy without taking a reference, or null.
    Atlas* GetAtlasRefernce(std::string_view atlasPath) const;

    /// References held on the path (0 when it is not loaded).
    int ReferenceCount(std::string_view atlasPath) const;

private:
    Atlas* Keep(const std::string& path, engine::SceneObject& original);
    static engine::Sequence LoadLater(engine::Ref<AtlasManager> manager, std::string path,
                                      std::shared_ptr<engine::ResourceRequest> request,
                                      std::function<void(Atlas&)> loaded);

    std::map<std::string, engine::Ref<Atlas>, std::less<>> _atlasesInUse;
    std::map<std::string, int, std::less<>> _atlasLocks;
};

/// LoadAtlasAtPath on the Instance; null without a manager.
Atlas* TakeAtlas(std::string_view atlasPath);
/// Gives back the reference that `held` stands for, once: nothing when it is null, and it is null after.
void GiveBackAtlas(std::string_view atlasPath, engine::Ref<Atlas>& held);

}  // namespace foundation
