#pragma once
// The loading panel and the game's emblem, shared by the start-up scene and the menu scene.

#include <memory>
#include <string>

#include "engine/kit/ui_kit.h"

namespace engine {
class Device;
class Sprite;
}  // namespace engine

namespace frontend {
class LoadingPanel;
}

namespace content::menu {

/// Names of the loading screen's logos, in the order of the loading sets 7 to 12; each one's
/// picture is the sprite "Logo/" followed by its name.
inline constexpr const char* kLoadingLogos[] = {"Emblem", "Assault", "Frontline", "Outpost", "Bastion", "Vanguard"};

/// The logo pictures, the ring pictures and the loading music, registered once per device.
void RegisterLoadingAssets(engine::Device& device);

/// The game's emblem in one of six looks (`variant` 0..5), `size` pixels square.
std::shared_ptr<engine::Sprite> EmblemSprite(int variant, int size);

/// The full-screen loading panel under `parent`, its object inactive: backdrop, logos, rings, tip,
/// version and server region.
frontend::LoadingPanel& BuildLoadingPanel(engine::RectTransform& parent);

/// A kept screen fader on a canvas of its own above everything; made once and found again after.
void EnsureScreenFader(bool kept);

}  // namespace content::menu
