#pragma once
// Puts the game's content on a device: scenes, templates, sprites, sounds and texts.

namespace engine {
class Device;
}

namespace content {

/// The scene the application starts in.
inline constexpr const char* kStartScene = "Startup";

/// The player preference that keeps the chosen language's code between starts.
inline constexpr const char* kLanguagePreference = "Language";

/// Registers every scene and resource of the game on `device`.
void Install(engine::Device& device);

}  // namespace content
