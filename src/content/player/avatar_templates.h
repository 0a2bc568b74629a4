#pragma once
// The player and bot templates: an avatar's root (tagged "Player", the capsule mover and every
// part of the player character), its own child objects (shadow, minimap icon, indicator arrow,
// pick-up trigger, HUD hooks, aim target, eye, pitch pivot with the two camera rigs) and the two
// character models. Registered as the resources "Player" and "Bot"; the item catalogue as
// "PlayerDataHolder" and the character screen's skins as "PlayerTextureReferences".

#include <memory>

#include "content/player/soldier_model.h"

namespace engine {
class Device;
class SceneObject;
}  // namespace engine

namespace content::avatar {

inline constexpr const char* kPlayerTemplate = "Player";
inline constexpr const char* kBotTemplate = "Bot";
inline constexpr const char* kItemCatalogue = "PlayerDataHolder";
/// The character screen's named skin textures.
inline constexpr const char* kTextureReferences = "PlayerTextureReferences";

/// Head height of the standing and crouched avatar in its root's units, and capsule heights.
inline constexpr float kHeadHeight = 1.75f, kCrouchedHeadHeight = 0.9f;
inline constexpr float kCapsuleHeight = 2.f, kCrouchedCapsuleHeight = 1.f, kCapsuleRadius = 0.35f;

/// A built avatar template and its models, for code that wires or checks it.
struct AvatarTemplate {
    std::unique_ptr<engine::SceneObject> root;
    ThirdPersonModel body;
    FirstPersonModel arms;
};

/// Builds the player's template; with `bot` set, the bot's (which adds the aiming script).
AvatarTemplate BuildAvatarTemplate(bool bot);

/// Registers the layers, the outfit materials, the item catalogue and both templates.
void RegisterAvatars(engine::Device& device);

}  // namespace content::avatar
