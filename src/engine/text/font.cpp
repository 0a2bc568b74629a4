/*
 * Rasterises glyphs with FreeType into one growing atlas texture and converts between UTF-8 and
 * code points. GetGlyph looks in a cache first; on a miss Rasterise picks a face, renders the
 * glyph, reserves a cell and copies the coverage in. Cells are stored in pixels, which stay true
 * when the atlas grows, and Uv turns them into texture coordinates for the current height. The
 * faces are shared by all sizes, so the pixel size is set again before each use.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "engine/core/device.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

/// Where Debian installs the typefaces (fonts-play, fonts-materialdesignicons-webfont).
constexpr const char* kRegularFace = "/usr/share/fonts/truetype/play/Play-Regular.ttf";
constexpr const char* kBoldFace = "/usr/share/fonts/truetype/play/Play-Bold.ttf";
constexpr const char* kIconFace =
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";

constexpr int kAtlasWidth = 1024;
constexpr int kFirstAtlasHeight = 512;
// Doubling from 512 reaches this height exactly, after four steps.
constexpr int kMaxAtlasHeight = 8192;
constexpr int kPadding = 1;  ///< pixels between glyphs, so bilinear sampling never bleeds

Static<std::unique_ptr<FontAtlas>> gAtlas;

// Packs the style into bit 0, the size above it and the code point from bit 16 up. Sizes are
// clamped to 256 before they get here, so size and style together stay at or below 513 and cannot
// run into the code point. Bold "A" at size 16 gives (65 << 16) | 32 | 1.
std::uint64_t Key(char32_t cp, int size, FontStyle style) {
    return (static_cast<std::uint64_t>(cp) << 16) | (static_cast<std::uint64_t>(size) << 1) |
           (style == FontStyle::Bold ? 1u : 0u);
}

}  // namespace

struct FontAtlas::Impl {
    FT_Library library = nullptr;
    std::array<FT_Face, 3> faces = {nullptr, nullptr, nullptr};  ///< regular, bold, icons
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(kAtlasWidth, kFirstAtlasHeight);
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    // The open shelf: the next free x, its bottom row and the tallest glyph on it so far. Shelves
    // are filled left to right and stacked upwards.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;

    Impl() {
        texture->mipmaps = false;
        texture->wrap = TextureWrapMode::Clamp;
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            return;
        }
        const char* paths[3] = {kRegularFace, kBoldFace, kIconFace};
        for (int i = 0; i < 3; ++i) {
            // A face that fails to load stays null and the others still work; TextFace and
            // Rasterise test for that.
            if (FT_New_Face(library, paths[i], 0, &faces[i]) != 0) faces[i] = nullptr;
        }
    }
    ~Impl() {
        // Faces go before the library, because FT_Done_FreeType also destroys the faces it still
        // owns.
        for (FT_Face f : faces)
            if (f) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }

    FT_Face TextFace(FontStyle style) const {
        FT_Face f = style == FontStyle::Bold ? faces[1] : faces[0];
        // Bold falls back to regular, so the result is null only when the regular face is missing
        // as well.
        return f ? f : faces[0];
    }

    /// Reserves a w x h cell on the shelves, growing the texture when it is full.
    bool Reserve(int w, int h, int& outX, int& outY) {
        if (w + kPadding > kAtlasWidth) return false;
        if (shelfX + w + kPadding > kAtlasWidth) {
            // The row is full, so a new shelf starts above the tallest glyph of the old one.
            shelfY += shelfHeight + kPadding;
            shelfX = 0;
            shelfHeight = 0;
        }
        while (shelfY + h + kPadding > texture->Height()) {
            int grown = texture->Height() * 2;
            if (grown > kMaxAtlasHeight) return false;
            // The pixels are saved before the resize and put back at the start. The width never
            // changes, so each old row keeps its index and earlier cells remain where they were;
            // only their UVs shift.
            std::vector<std::uint8_t> old = texture->Pixels();
            texture->Resize(kAtlasWidth, grown);
            std::copy(old.begin(), old.end(), texture->Pixels().begin());
        }
        outX = shelfX + kPadding;
        outY = shelfY + kPadding;
        shelfX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }

    Glyph Rasterise(char32_t cp, int size, FontStyle style) {
        Glyph g;
        FT_Face face = TextFace(style);
        FT_UInt index = 0;
        if (face) index = FT_Get_Char_Index(face, cp);
        // Index 0 is FreeType's missing-glyph entry. The icon face is asked only then, and if it
        // has no match either, the text face stays chosen and its box is drawn.
        if (index == 0 && faces[2]) {
            index = FT_Get_Char_Index(faces[2], cp);
            if (index != 0) face = faces[2];
        }
        if (!face) {
            // With no usable face the pen still moves by half the size, 10 pixels at size 20, so
            // layout keeps working.
            g.advance = size * 0.5f;
            return g;
        }
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        g.present = index != 0;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return g;
        FT_GlyphSlot slot = face->glyph;
        // FreeType gives advances in 1/64 pixel: 704 means 11 pixels.
        g.advance = static_cast<float>(slot->advance.x) / 64.f;
        const FT_Bitmap& bm = slot->bitmap;
        int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        // bitmap_top is the height of the top edge above the baseline, so subtracting the rows
        // gives the lower edge: top 15 with 20 rows gives -5, a descender.
        g.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h)};
        // Blanks such as the space keep their advance but take no cell.
        if (w == 0 || h == 0) return g;
        int x = 0, y = 0;
        if (!Reserve(w, h, x, y)) return g;
        // Fetched after Reserve, which may have resized the texture.
        auto& px = texture->Pixels();
        for (int row = 0; row < h; ++row) {
            // FreeType rows run top down; the texture's row 0 is at the bottom.
            const unsigned char* src = bm.buffer + row * bm.pitch;
            // With y = 10 and h = 3, row 0 lands on 12 and row 2 on 10.
            int ty = y + (h - 1 - row);
            for (int col = 0; col < w; ++col) {
                std::uint8_t* p = &px[(static_cast<std::size_t>(ty) * kAtlasWidth + x + col) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = src[col];
            }
        }
        texture->Apply();
        g.atlasRect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
        return g;
    }
};

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {}
FontAtlas::~FontAtlas() = default;

FontAtlas& FontAtlas::Current() {
    auto& slot = gAtlas.Get();
    if (!slot) slot = std::make_unique<FontAtlas>();
    return *slot;
}

const Glyph& FontAtlas::GetGlyph(char32_t codePoint, int pixelSize, FontStyle style) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    auto key = Key(codePoint, pixelSize, style);
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return it->second;
    // Whatever Rasterise returns is cached, including glyphs without a cell, so each key is
    // rasterised once.
    return impl_->glyphs.emplace(key, impl_->Rasterise(codePoint, pixelSize, style)).first->second;
}

FontMetrics FontAtlas::Metrics(int pixelSize, FontStyle style) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    FontMetrics m;
    FT_Face face = impl_->TextFace(style);
    if (!face) {
        m.ascender = pixelSize * 0.8f;
        m.descender = pixelSize * 0.2f;
        m.lineHeight = static_cast<float>(pixelSize);
        return m;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    m.ascender = static_cast<float>(face->size->metrics.ascender) / 64.f;
    // FreeType's descender is negative below the baseline; the sign is turned to match
    // FontMetrics.
    m.descender = -static_cast<float>(face->size->metrics.descender) / 64.f;
    m.lineHeight = static_cast<float>(face->size->metrics.height) / 64.f;
    return m;
}

const std::shared_ptr<Texture>& FontAtlas::AtlasTexture() const { return impl_->texture; }

// A glyph at y = 256 has v 0.5 in a 512-high atlas and 0.25 once it has grown to 1024, so results
// must not be kept across new glyphs.
Rect FontAtlas::Uv(const Glyph& g) const {
    float w = static_cast<float>(impl_->texture->Width()), h = static_cast<float>(impl_->texture->Height());
    return {g.atlasRect.x / w, g.atlasRect.y / h, g.atlasRect.width / w, g.atlasRect.height / h};
}

bool FontAtlas::HasFaces() const { return impl_->faces[0] != nullptr; }

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Also catches a sequence cut off by the end of the input, before the loop below reads
        // past it. The added 1 keeps a final ASCII byte from failing the test.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so E2 41 42 yields U+FFFD, then "A" and "B".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
