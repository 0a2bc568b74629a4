#pragma once
// Pictures on the CPU side: RGBA8 pixels, row 0 at the bottom. The renderer uploads a texture
// when its version moves on. A picture painted in code may wait to be painted until its pixels are
// first read (most are only ever read by an upload, and a headless device uploads nothing); such a
// picture may also let its pixels go after the upload, as it can paint them again. A sprite is a rectangle of a texture
// with a pivot and nine-slice borders, in pixels.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/math/vector.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height);
    /// Paints a cleared `into` of the texture's size; the same call must give the same picture.
    using Painter = std::function<void(Texture& into)>;
    /// A `width` x `height` picture that `paint` paints the first time its pixels are read.
    Texture(int width, int height, Painter paint);

    int Width() const { return width_; }
    int Height() const { return height_; }
    void Resize(int width, int height);
    /// RGBA8, width * height * 4 bytes, row 0 at the bottom. Writable pixels are the texture's own
    /// from then on: it no longer paints them again.
    std::vector<std::uint8_t>& Pixels();
    const std::vector<std::uint8_t>& Pixels() const;
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    /// True while a picture painted on first read is still unpainted.
    bool Unpainted() const { return painter_ && pixels_.empty(); }
    /// Lets the pixels go when they can be painted again the same (after an upload); true if so.
    bool ReleasePixels();
    /// Call after writing pixels.
    void Apply() { ++version_; }
    std::uint64_t Version() const { return version_; }

    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    bool mipmaps = true;

    /// Set by the renderer: its handle for this texture (0 = not uploaded).
    std::uint32_t gpuHandle = 0;
    std::uint64_t gpuVersion = 0;

private:
    void Paint() const;

    int width_ = 0, height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    Painter painter_;
    std::uint64_t version_ = 1;
};

class Sprite : public Asset {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;                  ///< pixels within the texture
    Vector2 pivot{0.5f, 0.5f};  ///< 0..1 of the rect
    Vector4 border;             ///< left, bottom, right, top, in pixels, for nine-slicing
    float pixelsPerUnit = 100;
    std::string name;

    /// UV rectangle of the sprite within its texture.
    Rect UvRect() const;
};

}  // namespace engine
