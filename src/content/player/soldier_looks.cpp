/*
 * Paints the soldier's clothing textures in code and hands them out as materials. A colour table
 * holds one row per scheme; the upper half of a texture comes from noise functions that pick one
 * of four fabric colours for each pixel, and the lower half from flat cells of kit colour. The
 * coordinate helpers at the middle of the file repeat the painter's layout arithmetic, so both
 * sides must change together. Registration stores only factories under path names, and pixels are
 * computed later still, when a texture's painter callback runs.
 */
#include "content/player/soldier_looks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace content::avatar {

namespace {

using engine::Color;

constexpr int kSize = 256;       ///< texture side, pixels
constexpr int kCamoTop = kSize;  ///< the camouflage fills the upper half
constexpr int kCamoBottom = kSize / 2;
// The grid has 4 x 4 = 16 cells of 64 x 32 pixels, exactly enough for the 16 values of Swatch.
// Another swatch would need a larger grid, or its cell would land in the camouflage.
constexpr int kSwatchColumns = 4, kSwatchRows = 4;
constexpr int kSwatchWidth = kSize / kSwatchColumns, kSwatchHeight = kCamoBottom / kSwatchRows;

enum class Pattern { Blotches, Stripes, Digital, Splinter };

/// One scheme: how its fabric is patterned and the colours of its kit.
struct Scheme {
    const char* name;
    Pattern pattern;
    // The positions matter: CamoIndex returns an index into this array, and entry 3 also colours
    // the CamoDark swatch.
    std::array<unsigned, 4> camo;  ///< base first, darkest last
    unsigned plate, strap, boot, glove, skin, hair, accent, lens;
    unsigned helmet;  ///< the helmet's shell where it is not covered
};

// Scheme n is row n - 1, so reordering rows changes what every stored number looks like. The
// values are positional: after the four camouflage colours come plate, strap, boot and so on in
// field order, and since all are plain unsigned numbers, a swapped pair still compiles.
constexpr std::array<Scheme, kSchemeCount> kSchemes{{
    {"Woodland",
     Pattern::Blotches,
     {0x6f7a4a, 0x4a5a34, 0x7a6242, 0x24261d},
     0x56603a,
     0x3b3f2a,
     0x3a2e22,
     0x2f2c27,
     0xd9a47c,
     0x3b2a1e,
     0xc9a43a,
     0x2a3a44,
     0x4e5836},
    {"Desert",
     Pattern::Blotches,
     {0xcdb48a, 0xa98b62, 0xe2d2ad, 0x7d6446},
     0xa88f66,
     0x7d6a4c,
     0x8b6a45,
     0x6e5a40,
     0xa8704c,
     0x241a14,
     0x9e3b2b,
     0x4a3a2a,
     0xb39c74},
    {"Urban",
     Pattern::Splinter,
     {0x8d9196, 0x62676d, 0xb6b9bc, 0x33363a},
     0x2c2f33,
     0x1f2124,
     0x1c1c1e,
     0x202124,
     0xe0b594,
     0x6b4a2f,
     0xd8d04a,
     0x22323c,
     0x3b3f44},
    {"Arctic",
     Pattern::Splinter,
     {0xe8ecef, 0xbfc7cd, 0xf7f9fa, 0x8d98a1},
     0xdfe4e8,
     0x7f8a93,
     0x4a4e52,
     0x5a6168,
     0xf0c9a8,
     0xc8a070,
     0x2f6fb0,
     0x3a5a7a,
     0xd8dee3},
    {"Tiger",
     Pattern::Stripes,
     {0x66793c, 0x2a3320, 0x8d8a4e, 0x141811},
     0x3d4a2a,
     0x2a2f1e,
     0x2a241d,
     0x262722,
     0x8d5a3b,
     0x17110c,
     0xb03a2e,
     0x2b3a30,
     0x3f4b2b},
    {"Navy",
     Pattern::Digital,
     {0x3d5476, 0x2a3b57, 0x5a7399, 0x18223a},
     0x27334a,
     0x1b2334,
     0x1a1c24,
     0x1d2029,
     0xc98e6a,
     0x2a1d14,
     0xe0b13a,
     0x4a7ab0,
     0x2f3d58},
    {"Canyon",
     Pattern::Blotches,
     {0xb8653f, 0x8c4429, 0xd49a6a, 0x4f2818},
     0x7a4a32,
     0x5a3422,
     0x4a2e20,
     0x3e2a20,
     0x6e4a33,
     0x120c08,
     0xe3c36a,
     0x3a2a22,
     0x8c5a3c},
    {"Night",
     Pattern::Digital,
     {0x2c2f36, 0x1d2026, 0x3f4652, 0x0f1115},
     0x1a1c21,
     0x121317,
     0x101114,
     0x141519,
     0xb77f5c,
     0x0c0a08,
     0x3ad0c0,
     0x1e6a6a,
     0x22252b},
    {"Autumn",
     Pattern::Blotches,
     {0x9b6a38, 0x6b4a2a, 0xc28a45, 0x3a2a1a},
     0x6e5230,
     0x4a3a24,
     0x3a2a1c,
     0x3a3026,
     0xe8b896,
     0x8a3a1a,
     0x5a7a3a,
     0x4a3a2a,
     0x7a5a34},
    {"Marine",
     Pattern::Digital,
     {0x5e7448, 0x3f5232, 0x8a8f5c, 0x232b1c},
     0x4a5a36,
     0x333d26,
     0x2e2a22,
     0x2a2c24,
     0x5a3a28,
     0x0e0a08,
     0xc23a3a,
     0x2a4a3a,
     0x48583a},
}};

// Turns the 1-based scheme number into a row, so 3 reads kSchemes[2]. Textures are painted late,
// so a number out of range throws when the picture is painted, not when PaintLook is called.
const Scheme& SchemeOf(int scheme) {
    if (scheme < 1 || scheme > kSchemeCount) throw std::out_of_range("soldier schemes are numbered 1..10");
    return kSchemes[static_cast<std::size_t>(scheme - 1)];
}

/// A repeatable hash of a lattice point, 0..1.
float Hash(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic makes overflow wrap in a defined way, so negative coordinates are fine
    // and results repeat on every run.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 24 bits are kept because a float holds any 24-bit integer exactly; both 0 and 1 can
    // occur.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / static_cast<float>(0xffffff);
}

/// Smooth value noise with `cell` pixels per lattice step, tiling over the texture's width.
float ValueNoise(float x, float y, float cell, std::uint32_t seed) {
    // Lattice steps before the pattern repeats: a cell of 16 gives 16, a cell of 32 gives 8. The
    // cell must divide 256 for the edges to meet, and must not exceed it, or the period becomes 0
    // and the remainder below divides by zero.
    int period = static_cast<int>(kSize / cell);
    float fx = x / cell, fy = y / cell;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    // Eases the fraction so that the slope is zero at lattice points, which hides the grid; 0.25
    // becomes about 0.156.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int a, int b) {
        // The second remainder brings negatives into range: with a period of 8, -1 becomes 7.
        return Hash(((a % period) + period) % period, ((b % period) + period) % period, seed);
    };
    float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Scales brightness. The clamp matters for pale fabric, where the undersuit's tone times the grain
// can reach about 1.08.
Color Shade(unsigned rgb, float f) {
    Color c = Color::Hex(rgb);
    return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f), std::clamp(c.b * f, 0.f, 1.f), 1};
}

/// Which of the four camouflage colours a fabric pixel takes.
int CamoIndex(const Scheme& s, int x, int y, std::uint32_t seed) {
    switch (s.pattern) {
        // The first match wins, so the dark spots tested first lie on top. Each layer has its own
        // seed offset, which keeps the blobs from coinciding.
        case Pattern::Blotches: {
            // Three layers of soft-edged blobs laid over the base.
            if (ValueNoise(x, y, 8, seed + 3) > 0.66f) return 3;
            if (ValueNoise(x, y, 16, seed + 2) > 0.6f) return 2;
            if (ValueNoise(x, y, 16, seed + 1) > 0.55f) return 1;
            return 0;
        }
        case Pattern::Stripes: {
            // Broken horizontal brush strokes.
            float wave = std::sin((y + 6 * ValueNoise(x, y, 16, seed)) * 0.42f);
            // The sine repeats about every 15 rows, shifted by up to 6 rows of noise. Where the
            // second noise is 0.35 or less the dark stroke breaks, and the pixel falls through to
            // colour 2 or the base.
            if (wave > 0.72f && ValueNoise(x, y, 8, seed + 5) > 0.35f) return 3;
            if (wave < -0.6f) return 1;
            return ValueNoise(x, y, 32, seed + 7) > 0.62f ? 2 : 0;
        }
        case Pattern::Digital: {
            // Noise read on a coarse grid of square pixels.
            int gx = x / 4 * 4, gy = y / 4 * 4;
            // Both terms read the block's corner, so x from 4 to 7 all read 4 and a block has one
            // colour. The hash makes neighbouring blocks differ: noise 0.5 with hash 0.9 gives
            // 0.62, colour 2, while hash 0.1 gives 0.38, the base.
            float n = ValueNoise(gx, gy, 16, seed) * 0.7f + Hash(gx, gy, seed + 9) * 0.3f;
            return n > 0.68f ? 3 : n > 0.55f ? 2 : n > 0.42f ? 1 : 0;
        }
        case Pattern::Splinter: {
            // Hard-edged shards: noise sampled along a slanted grid.
            float u = x + y * 0.6f, v = y - x * 0.3f;
            float n = ValueNoise(std::floor(u / 6) * 6, std::floor(v / 10) * 10, 32, seed);
            // The middle band from 0.25 to 0.55 stays base; 0.6 gives colour 1 and 0.2 gives
            // colour 2.
            return n > 0.7f ? 3 : n > 0.55f ? 1 : n < 0.25f ? 2 : 0;
        }
    }
    return 0;
}

void Fill(engine::Texture& t, int x0, int y0, int w, int h, Color c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) t.SetPixel(x, y, c);
}

/// The colour of each swatch in a look of a scheme.
Color SwatchColor(Look look, const Scheme& s, Swatch swatch) {
    switch (swatch) {
        case Swatch::Skin:
            return Color::Hex(s.skin);
        case Swatch::SkinShade:
            return Shade(s.skin, 0.78f);
        case Swatch::Hair:
            return Color::Hex(s.hair);
        case Swatch::Eye:
            return Color::Hex(0x1a1614);
        case Swatch::Glove:
            return Color::Hex(s.glove);
        case Swatch::GloveShade:
            return Shade(s.glove, 0.7f);
        case Swatch::Boot:
            return Color::Hex(s.boot);
        case Swatch::Sole:
            return Shade(s.boot, 0.55f);
        case Swatch::Strap:
            return Color::Hex(s.strap);
        case Swatch::Buckle:
            return Color::Hex(0x8a8a80);
        case Swatch::Plate:
            // On the head look the plate swatches take the helmet's colour, so a headpiece mapped
            // to Plate shows the shell and not the body armour.
            return Color::Hex(look == Look::Head ? s.helmet : s.plate);
        case Swatch::PlateShade:
            return Shade(look == Look::Head ? s.helmet : s.plate, 0.72f);
        case Swatch::Accent:
            return Color::Hex(s.accent);
        case Swatch::Lens:
            return Color::Hex(s.lens);
        case Swatch::CamoDark:
            return Color::Hex(s.camo[3]);
        case Swatch::Metal:
            return Color::Hex(0x3a3c3f);
    }
    return Color::White();
}

}  // namespace

// Plate is number 10, so column 2, row 2, giving (0.625, 0.3125). The centre is 16 pixels from the
// nearest cell edge, so filtering at full size reads one flat colour.
engine::Vector2 SwatchUv(Swatch swatch) {
    int i = static_cast<int>(swatch);
    int column = i % kSwatchColumns, row = i / kSwatchColumns;
    return {(column + 0.5f) * kSwatchWidth / kSize, (row + 0.5f) * kSwatchHeight / kSize};
}

engine::Vector2 CamoUv(float u, float v) {
    // Half a pixel in from the edges, so that filtering never reads a swatch.
    constexpr float pad = 1.5f / kSize;
    // With the padding, v = 0 maps to about 0.506 and v = 1 to about 0.994. Input outside 0..1
    // sticks to the edge and does not repeat.
    float top = static_cast<float>(kCamoTop) / kSize, bottom = static_cast<float>(kCamoBottom) / kSize;
    return {pad + std::clamp(u, 0.f, 1.f) * (1 - 2 * pad),
            bottom + pad + std::clamp(v, 0.f, 1.f) * (top - bottom - 2 * pad)};
}

std::string LookPrefix(Look look) {
    switch (look) {
        case Look::Undersuit:
            return "asset_";
        case Look::Body:
            return "PlayerTextures/Body_";
        case Look::Head:
            return "PlayerTextures/Head_";
        case Look::Pant:
            return "PlayerTextures/Pant_";
    }
    return {};
}

namespace {

void PaintLookInto(engine::Texture& picture, Look look, int scheme) {
    const Scheme& s = SchemeOf(scheme);
    engine::Texture* t = &picture;
    // Each category has its own cut of the pattern, so trousers and shirt do not line up.
    auto seed = static_cast<std::uint32_t>(scheme * 31 + static_cast<int>(look) * 7);
    // The shirt is a shade lighter than the trousers, the body kit darker still.
    float tone = look == Look::Undersuit ? 1.06f : look == Look::Body ? 0.9f : 1.f;
    for (int y = kCamoBottom; y < kCamoTop; ++y)
        for (int x = 0; x < kSize; ++x) {
            int i = CamoIndex(s, x, y, seed);
            // A faint weave keeps large flat faces from looking printed.
            float grain = 0.94f + 0.08f * Hash(x, y, seed + 17);
            t->SetPixel(x, y, Shade(s.camo[static_cast<std::size_t>(i)], tone * grain));
        }
    // Cell i must hold swatch i, by the same column and row split as SwatchUv; these cells get no
    // grain, so they stay flat.
    for (int i = 0; i < kSwatchColumns * kSwatchRows; ++i) {
        Color c = SwatchColor(look, s, static_cast<Swatch>(i));
        Fill(*t, (i % kSwatchColumns) * kSwatchWidth, (i / kSwatchColumns) * kSwatchHeight, kSwatchWidth, kSwatchHeight,
             c);
    }
}

}  // namespace

// Each call makes a separate texture. The painter captures look and scheme by value because it
// runs after this function has returned.
std::shared_ptr<engine::Texture> PaintLook(Look look, int scheme) {
    // Painted when first read: a headless match never reads most of them.
    return std::make_shared<engine::Texture>(
        kSize, kSize, [look, scheme](engine::Texture& into) { PaintLookInto(into, look, scheme); });
}

// Builds a new material and texture on each call; LoadLook falls back on it when the resource path
// yields nothing.
std::shared_ptr<engine::Material> LookMaterial(Look look, int scheme) {
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::LitTextured);
    m->mainTexture = PaintLook(look, scheme);
    return m;
}

// Covers 4 looks x 10 schemes = 40 paths, such as "PlayerTextures/Body_3". LoadLook builds the
// same string, so prefix and number must be joined alike in both places.
void RegisterLooks(engine::Device& device) {
    for (Look look : {Look::Undersuit, Look::Body, Look::Head, Look::Pant})
        for (int n = 1; n <= kSchemeCount; ++n)
            device.Assets().Register(LookPrefix(look) + std::to_string(n),
                                     [look, n]() -> std::shared_ptr<engine::Asset> { return LookMaterial(look, n); });
}

}  // namespace content::avatar
