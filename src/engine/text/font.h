#pragma once
// Glyphs for the widgets: the Play typeface (regular and bold) with the icon font behind it for
// code points Play lacks, rasterised on demand into one shared atlas texture per device. Layout
// works headless: the metrics come from the same rasteriser that fills the atlas.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace engine {

class Texture;

enum class FontStyle { Normal, Bold };

/// One rasterised glyph at one pixel size. Distances are pixels, y up from the baseline.
struct Glyph {
    Rect atlasRect;   ///< pixels within the atlas; width 0 for blanks
    Vector2 bearing;  ///< from the pen position to the bitmap's lower-left corner
    float advance = 0;
    bool present = false;  ///< false when no face has the code point (a box is drawn instead)
};

struct FontMetrics {
    float ascender = 0;   ///< above the baseline, pixels
    float descender = 0;  ///< below the baseline, pixels (positive)
    float lineHeight = 0;
};

/// The device's glyph atlas. White RGB with coverage in alpha, so the vertex colour tints it.
class FontAtlas {
public:
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The current device's atlas, made on first use.
    static FontAtlas& Current();

    /// `pixelSize` is clamped to 1..256. The reference stays valid until the next call.
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize, FontStyle style);
    FontMetrics Metrics(int pixelSize, FontStyle style);
    /// Texture with every glyph so far; it may grow (taller), so read UVs after adding glyphs.
    const std::shared_ptr<Texture>& AtlasTexture() const;
    /// UV rectangle of a glyph in the atlas as it is now.
    Rect Uv(const Glyph& g) const;
    /// False when the typeface files are missing; text then lays out with blank boxes.
    bool HasFaces() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);

}  // namespace engine
