#include "content/hud/feed_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/render/texture.h"
#include "game/hud/damage_hud.h"

namespace content::matchhud {

namespace {

using engine::Color;

/// How a banner looks: its plate colour and the emblem on its left end (an icon of the icon
/// font, or a short text in the game's typeface).
struct BannerLook {
    unsigned colour;
    char32_t icon = 0;
    const char* mark = nullptr;
};

constexpr char32_t kCrown = 0xF1A5;
constexpr char32_t kDrop = 0xF58C;
constexpr char32_t kCrosshairs = 0xF1A4;
constexpr char32_t kHeartPulse = 0xF5F6;
constexpr char32_t kDevil = 0xF1F4;
constexpr char32_t kFire = 0xF238;
constexpr char32_t kSword = 0xF4E5;
constexpr char32_t kRemote = 0xF454;
constexpr char32_t kBinoculars = 0xF0A5;

const std::map<std::string, BannerLook>& Looks() {
    // Streaks warm up from orange to a deep violet as they grow; the top one is gold.
    static const std::map<std::string, BannerLook> looks = {
        {"Double Kill", {0xE8871E, 0, "2"}},   {"Triple Kill", {0xE26F1C, 0, "3"}},
        {"Multi Kill", {0xDB561E, 0, "4"}},    {"Ultra Kill", {0xD23F27, 0, "5"}},
        {"Killing Spree", {0xC42C36, 0, "6"}}, {"Blood Thirsty", {0xAE2245, 0, "7"}},
        {"Rampage", {0x962157, 0, "8"}},       {"Dominating", {0x7D246B, 0, "9"}},
        {"Unstoppable", {0x632A82, 0, "10"}},  {"GodLike", {0xB37A14, kCrown}},
        {"First Blood", {0xB3121E, kDrop}},    {"Head Shot", {0xD9481C, kCrosshairs}},
        {"Survivor", {0x2E9E57, kHeartPulse}}, {"Revenge", {0x6B2FA8, kDevil}},
        {"Grenade Kill", {0x7A8A23, kFire}},   {"Melee Kill", {0x4F6479, kSword}},
        {"Remoter Kill", {0x13867F, kRemote}}, {"LongShot", {0x2763B8, kBinoculars}},
    };
    return looks;
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

/// `src` over `dst`, straight alpha.
Color Over(Color dst, Color src) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return Color::Clear();
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

/// A picture drawn with y down from the top (as one thinks of a banner), stored with row 0 at
/// the bottom as textures are.
class Sheet {
public:
    Sheet(int w, int h) : w_(w), h_(h), texture_(std::make_shared<engine::Texture>(w, h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) texture_->SetPixel(x, y, Color::Clear());
    }
    int W() const { return w_; }
    int H() const { return h_; }
    Color Get(int x, int y) const { return texture_->GetPixel(x, h_ - 1 - y); }
    void Blend(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a <= 0) return;
        texture_->SetPixel(x, h_ - 1 - y, Over(Get(x, y), c));
    }
    /// Lays a square picture (row 0 at its bottom) with its centre at (cx, cy).
    void Stamp(const engine::Texture& picture, int cx, int cy) {
        const int s = picture.Width();
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < s; ++x)
                Blend(cx - s / 2 + x, cy - picture.Height() / 2 + (picture.Height() - 1 - y), picture.GetPixel(x, y));
    }
    std::shared_ptr<engine::Texture> Finish() {
        texture_->Apply();
        return texture_;
    }

private:
    int w_, h_;
    std::shared_ptr<engine::Texture> texture_;
};

/// The plate: a parallelogram leaning right, in pixels of a banner `w` x `h`.
struct Plate {
    float top, bottom, left, right, slope;

    /// Signed distance in pixels, negative inside.
    float Distance(float x, float y) const {
        const float lift = (bottom - y) * slope;
        const float across = std::max(left + lift - x, x - (right + lift)) / std::sqrt(1 + slope * slope);
        const float down = std::max(top - y, y - bottom);
        return std::max(across, down);
    }
};

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float Lattice(int x, int y, std::uint32_t seed) { return (Hash(x, y, seed) & 0xffff) / 65535.f; }

/// Smooth value noise in 0..1, several octaves.
float Noise(float x, float y, std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int octave = 0; octave < 4; ++octave) {
        const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        const float fx = x - ix, fy = y - iy;
        const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const float a = Lattice(ix, iy, seed + octave), b = Lattice(ix + 1, iy, seed + octave);
        const float c = Lattice(ix, iy + 1, seed + octave), d = Lattice(ix + 1, iy + 1, seed + octave);
        sum += amplitude * ((a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy);
        weight += amplitude;
        amplitude *= 0.5f;
        x *= 2;
        y *= 2;
    }
    return sum / weight;
}

std::string Utf8(char32_t c) { return engine::kit::IconText(c); }

}  // namespace

const std::vector<std::string>& BannerNames() {
    static const std::vector<std::string> names = {
        "Double Kill", "Triple Kill", "Multi Kill",   "Ultra Kill", "Killing Spree", "Blood Thirsty",
        "Rampage",     "Dominating",  "Unstoppable",  "GodLike",    "First Blood",   "Head Shot",
        "Survivor",    "Revenge",     "Grenade Kill", "Melee Kill", "Remoter Kill",  "LongShot",
    };
    return names;
}

std::shared_ptr<engine::Texture> BannerPicture(const std::string& banner, int width, int height) {
    auto found = Looks().find(banner);
    const BannerLook look = found != Looks().end() ? found->second : BannerLook{0xff9f1c, kCrosshairs};
    const Color base = Color::Hex(look.colour);
    const Color slate = engine::kit::UiTheme::Current().surface;
    const float w = static_cast<float>(width), h = static_cast<float>(height);

    Sheet sheet(width, height);
    const Plate plate{h * 0.14f, h * 0.86f, h * 0.45f, w - h * 0.36f, 0.3f};
    const float emblemX = h * 0.66f, emblemY = h * 0.5f, emblemR = h * 0.44f;
    const float ring = h * 0.05f;

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // A soft shadow down and to the right, so the banner stands off any maze.
            const float shadow = plate.Distance(px - h * 0.04f, py - h * 0.06f);
            sheet.Blend(x, y, Color{0, 0, 0, 0.55f * (1 - Smooth(-h * 0.03f, h * 0.08f, shadow))});

            const float d = plate.Distance(px, py);
            if (d < 1) {
                const float t = std::clamp((py - plate.top) / (plate.bottom - plate.top), 0.f, 1.f);
                Color c = Color::Lerp(engine::kit::Lighten(base, 0.22f), engine::kit::Darken(base, 0.38f), t);
                // Fine diagonal stripes catch the light.
                if (std::fmod(px + py * 0.6f, h * 0.18f) < h * 0.07f) c = engine::kit::Lighten(c, 0.06f);
                if (py - plate.top < h * 0.035f) c = engine::kit::Lighten(c, 0.4f);
                if (d > -h * 0.03f) c = engine::kit::Darken(base, 0.62f);
                c.a = std::clamp(0.5f - d, 0.f, 1.f);
                sheet.Blend(x, y, c);
            }

            // The emblem: a dark disc in a ring of the banner's colour.
            const float e = std::hypot(px - emblemX, py - emblemY) - emblemR;
            if (e < 1) {
                const float t = std::clamp((py - (emblemY - emblemR)) / (2 * emblemR), 0.f, 1.f);
                Color c = e > -ring
                              ? engine::kit::Lighten(base, 0.3f)
                              : Color::Lerp(engine::kit::Lighten(slate, 0.12f), engine::kit::Darken(slate, 0.3f), t);
                if (e > -ring * 0.35f) c = engine::kit::Darken(base, 0.62f);
                c.a = std::clamp(0.5f - e, 0.f, 1.f);
                sheet.Blend(x, y, c);
            }
        }

    const int glyph = static_cast<int>(emblemR * 1.45f);
    std::shared_ptr<engine::Texture> mark =
        look.mark ? engine::kit::TextIcon(glyph, look.mark, Color::White(), "Play")
                  : engine::kit::TextIcon(glyph, Utf8(look.icon), Color::White(), "Material Design Icons");
    if (mark) sheet.Stamp(*mark, static_cast<int>(emblemX), static_cast<int>(emblemY));
    return sheet.Finish();
}

std::shared_ptr<engine::Texture> BloodSplatPicture(int width, int height) {
    Sheet sheet(width, height);
    const Color haze = Color::Hex(0x6e0505), fresh = Color::Hex(0xb01010), dried = Color::Hex(0x4a0202);
    constexpr std::uint32_t kSeed = 0x51a7u;
    // Mostly the rim, a little more in the corners: 0 in the middle, about 1 at the edges.
    auto rimAt = [](float u, float v) {
        const float dx = std::abs(u - 0.5f) * 2, dy = std::abs(v - 0.5f) * 2;
        return 0.55f * std::sqrt((dx * dx + dy * dy) / 2) + 0.45f * std::max(dx, dy);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
            const float rim = rimAt(u, v);
            const float n = Noise(u * 7, v * 4, kSeed);
            const float value = rim + (n - 0.5f) * 0.6f;
            // Crisp splats over a soft haze that deepens towards the edges.
            const float splat = Smooth(0.7f, 0.75f, value) * 0.94f;
            const float mist = Smooth(0.45f, 1.05f, rim) * 0.5f;
            if (splat <= 0 && mist <= 0) continue;
            Color c = splat >= mist ? Color::Lerp(fresh, dried, std::clamp((value - 0.72f) * 2.5f, 0.f, 1.f)) : haze;
            c.a = std::max(splat, mist);
            sheet.Blend(x, y, c);
        }
    // Drops flung inwards from the splats.
    for (int i = 0; i < 70; ++i) {
        const float u = Lattice(i, 1, kSeed), v = Lattice(i, 2, kSeed);
        const float rim = rimAt(u, v);
        if (rim < 0.5f || rim > 0.85f) continue;
        const float r = 1.5f + Lattice(i, 3, kSeed) * height * 0.02f;
        const float cx = u * width, cy = v * height;
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
                if (d < 1) sheet.Blend(x, y, fresh.WithAlpha(0.9f * std::clamp(0.5f - d, 0.f, 1.f)));
            }
    }
    return sheet.Finish();
}

/// The damage arrow: a red arrowhead pointing down and to the left, which the HUD turns.
std::shared_ptr<engine::Texture> DamageArrowPicture(int size) {
    auto texture = std::make_shared<engine::Texture>(size, size);
    const float c = size / 2.f;
    // Along the arrow (u) and across it (v), the arrow pointing at 225 degrees (rows go up).
    const float ux = -0.70710678f, uy = -0.70710678f;
    const Color tip = Color::Hex(0xffc04d), tail = Color::Hex(0xff3a2a), rim = Color::Hex(0x2a0305);
    const float glowReach = size * 0.1f;  ///< pixels the glow spreads outside
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = (x + 0.5f - c) / c, py = (y + 0.5f - c) / c;
            const float u = px * ux + py * uy, v = std::abs(-px * uy + py * ux);
            // A chevron: two front edges meeting at the tip, a notch at the back, square sides.
            const float front = (0.82f - 2 * v - u) / std::sqrt(5.f);
            const float back = (u + 0.02f + 0.55f * v) / std::sqrt(1.3025f);
            const float side = 0.58f - v;
            const float d = std::min({front, back, side}) * c;  // pixels, positive inside
            Color col;
            if (d >= 0) {
                const float t = std::clamp((u + 0.3f) / 1.1f, 0.f, 1.f);
                col = d < size * 0.035f ? rim : Color::Lerp(tail, tip, t);
                col.a = std::clamp(d + 0.5f, 0.f, 1.f);
                // The edge pixels blend into the glow rather than into nothing.
                if (col.a < 1) col = Color::Lerp(Color::Hex(0xff2a1a).WithAlpha(0.45f), col, col.a);
            } else {
                col = Color::Hex(0xff2a1a).WithAlpha(0.45f * Smooth(glowReach, 0, -d));
            }
            texture->SetPixel(x, y, col);
        }
    texture->Apply();
    return texture;
}

void RegisterFeedSprites(engine::Device& device) {
    engine::Resources& assets = device.Assets();
    for (const std::string& banner : BannerNames()) {
        const std::string path = "UI/" + banner;
        if (assets.Exists(path)) continue;
        assets.Register(path, [banner]() -> std::shared_ptr<engine::Asset> {
            auto sprite = engine::kit::SpriteOf(
                engine::kit::OnFirstRead(512, 128, [banner] { return BannerPicture(banner, 512, 128); }));
            // The scoreboard's award badges write it over the plate.
            sprite->name = banner;
            return sprite;
        });
    }
    if (!assets.Exists(kDamageArrowSprite))
        assets.Register(kDamageArrowSprite, []() -> std::shared_ptr<engine::Asset> {
            return engine::kit::SpriteOf(engine::kit::OnFirstRead(128, 128, [] { return DamageArrowPicture(128); }));
        });
    if (!assets.Exists(hud::BloodSplatEffectOnScreen::kSplatSprite))
        assets.Register(hud::BloodSplatEffectOnScreen::kSplatSprite, []() -> std::shared_ptr<engine::Asset> {
            return engine::kit::SpriteOf(
                engine::kit::OnFirstRead(480, 270, [] { return BloodSplatPicture(480, 270); }));
        });
}

}  // namespace content::matchhud
