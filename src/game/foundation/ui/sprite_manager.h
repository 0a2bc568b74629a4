#pragma once
// Single sprites by resources path, with reference counts: SpriteManager loads a sprite at the first
// request of its path and unloads it at the last release. It also remembers which image shows
// which path, so that a screen can show a path on an image and later release the image alone.
// Every LoadSpriteAtPath is paired with one RemoveSprite, every AssignSpriteFromPath with one
// UnloadImageSprite of the same image.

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

namespace foundation {

/// Which path an image shows. Two records are equal when they name the same image.
struct SpriteData {
    std::string spritePath;
    engine::Ref<engine::Image> img;

    bool operator==(const SpriteData& o) const { return img == o.img; }
};

/// The first manager whose object is alive becomes Instance (and indexes "MaskGun"); a later one
/// stays inert.
class SpriteManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<SpriteManager>> Instance;
    /// Folder of the weapon outline sprites, indexed when the manager registers.
    static constexpr const char* kMaskGunFolder = "MaskGun";

    /// Which image shows which path, at most one record per image.
    std::vector<SpriteData> spriteDatas;

    void Awake() override;

    /// The sprite, taking one reference. A path that names nothing gives null and is remembered
    /// once: the next request forgets it, the one after tries again.
    std::shared_ptr<engine::Sprite> LoadSpriteAtPath(std::string_view spritePath);
    /// Releases one reference; the last unloads the sprite.
    void RemoveSprite(std::string_view spritePath);
    /// Shows the sprite of `path` on the image, releasing what the image showed before unless
    /// another image still shows that.
    void AssignSpriteFromPath(engine::Image& image, std::string_view path);
    /// Takes the sprite off the image and releases its path; nothing for an image never assigned.
    void UnloadImageSprite(engine::Image& image);
    /// Indexes every sprite of the folder under folder + "/" + name with no reference held.
    void LoadAllSpritesFromFolder(std::string_view folderPath);

    /// References held on the path; -1 when it is not known.
    int ReferenceCount(std::string_view spritePath) const;

private:
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> _spritesInUse;
    std::map<std::string, int, std::less<>> _spriteLocks;
};

/// Shows a path on an image through the menu hub while it exists (it forwards to the sprite
/// manager), else through the sprite manager itself.
void ShowMenuSprite(engine::Image& image, const std::string& path);
/// Takes the path sprite off an image the same way; nothing for a null or destroyed image.
void ReleaseMenuSprite(engine::Image* image);

}  // namespace foundation
