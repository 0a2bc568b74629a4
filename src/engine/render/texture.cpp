/*
 * Keeps RGBA8 pixels that are either allocated at once or painted when first read. Both Pixels
 * overloads go through Paint, which runs the painter only while the buffer is empty. Writable
 * access then drops the painter, so edits cannot be lost to a repaint, and ReleasePixels frees the
 * buffer only while a painter remains to fill it again.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

Texture::Texture(int width, int height) { Resize(width, height); }

Texture::Texture(int width, int height, Painter paint)
    : width_(std::max(0, width)), height_(std::max(0, height)), painter_(std::move(paint)) {}

void Texture::Resize(int width, int height) {
    painter_ = nullptr;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    ++version_;
}

void Texture::Paint() const {
    if (!pixels_.empty() || !painter_) return;
    // Painted on a texture of its own, so that the painter's writes do not come back here.
    Texture canvas(width_, height_);
    canvas.filter = filter;
    canvas.wrap = wrap;
    canvas.mipmaps = mipmaps;
    painter_(canvas);
    pixels_ = std::move(canvas.pixels_);
    // Whatever size the painter left the canvas, the buffer ends up matching this texture's width
    // and height.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

std::vector<std::uint8_t>& Texture::Pixels() {
    Paint();
    painter_ = nullptr;
    return pixels_;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    Paint();
    return pixels_;
}

bool Texture::ReleasePixels() {
    if (!painter_) return false;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    return true;
}

Color Texture::GetPixel(int x, int y) const {
    if (width_ <= 0 || height_ <= 0) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &Pixels()[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // This takes the writable Pixels, so the first pixel set also ends repainting. The version
    // stays put until Apply, which lets many writes share one upload.
    std::uint8_t* p = &Pixels()[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Clamps, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

Rect Sprite::UvRect() const {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
