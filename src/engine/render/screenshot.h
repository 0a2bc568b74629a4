#pragma once
// Pictures of what the game shows, as PNG files. Works with a window and without one: a device with
// no context makes an offscreen one of the screen's size for the picture.

#include <filesystem>

namespace engine {

class Camera;
class Texture;

namespace Screenshot {
/// Draws the current device's frame now and writes it to `path`; false (and nothing written) when no
/// context can be made or the file cannot be written.
bool Capture(const std::filesystem::path& path);
/// Draws the frame now and copies it into `out`, row 0 at the bottom.
bool CaptureTexture(Texture& out);
/// Writes what `camera` drew into its target texture at the last frame.
bool CaptureCamera(const Camera& camera, const std::filesystem::path& path);
/// Writes RGBA pixels (row 0 at the bottom) as a PNG.
bool WritePng(const Texture& texture, const std::filesystem::path& path);
}  // namespace Screenshot

}  // namespace engine
