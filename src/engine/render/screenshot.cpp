/*
 * Turns rendered frames and textures into PNG files. Capture chains CaptureTexture, which draws a
 * frame through the current device's render service and reads it back, into WritePng, which flips
 * the rows and encodes them. CaptureCamera draws nothing and reads back a target texture that is
 * already there. Failure travels up as false, and the && chains stop before a file is written from
 * pixels that could not be read.
 */
#include "engine/render/screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace engine::Screenshot {

bool WritePng(const Texture& texture, const std::filesystem::path& path) {
    int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0) return false;
    // PNG rows run top to bottom.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // Source row y lands in row h - 1 - y: with h = 3, row 0 goes to row 2 and row 1 stays in
        // the middle.
        std::memcpy(&rows[(h - 1 - y) * stride], &texture.Pixels()[y * stride], stride);
    }
    return stbi_write_png(path.string().c_str(), w, h, 4, rows.data(), static_cast<int>(stride)) != 0;
}

bool CaptureTexture(Texture& out) {
    RenderService& rs = RenderService::Current();
    // Screen's size matters only when the context is made here; one that is already there is used
    // as it is.
    if (!rs.HasContext()) {
        GraphicsResult r = rs.StartOffscreen(Screen::Width(), Screen::Height());
        if (!r) {
            Log::Error("screenshot: {}", r.error);
            return false;
        }
        // A context made for pictures draws only the pictures.
        rs.DrawOnlyWhenAsked();
    }
    rs.DrawFrame();
    return rs.ReadScreen(out);
}

bool Capture(const std::filesystem::path& path) {
    Texture frame;
    return CaptureTexture(frame) && WritePng(frame, path);
}

bool CaptureCamera(const Camera& camera, const std::filesystem::path& path) {
    if (!camera.targetTexture) return false;
    RenderService& rs = RenderService::Current();
    return rs.ReadTexture(*camera.targetTexture) && WritePng(*camera.targetTexture, path);
}

}  // namespace engine::Screenshot
