#include "content/menu/clan_logos.h"

#include <algorithm>
#include <cmath>

#include "engine/core/device.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/render/texture.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::Color;

namespace {

constexpr int kSize = 128;  ///< pixels a side
constexpr const char* kIconFamily = "Material Design Icons";

/// How a shield's field is divided between its two colours.
enum class Field { Plain, Pale, Bend, Chevron, Quarters, Fess };

struct LogoPaint {
    Color first, second;
    Field field;
    char32_t emblem;
};

const LogoPaint kLogos[] = {
    {Color::Hex(0xc0392b), Color::Hex(0x7b241c), Field::Pale, kit::Icon::Sword},
    {Color::Hex(0x2e6fbf), Color::Hex(0x1b3f6e), Field::Bend, kit::Icon::Star},
    {Color::Hex(0x2f9e5b), Color::Hex(0x1b5e36), Field::Chevron, kit::Icon::Shield},
    {Color::Hex(0xe0a21b), Color::Hex(0x8a5c0c), Field::Quarters, kit::Icon::Trophy},
    {Color::Hex(0x7d4cc2), Color::Hex(0x452877), Field::Fess, kit::Icon::Crosshairs},
    {Color::Hex(0x48525e), Color::Hex(0x262c33), Field::Plain, kit::Icon::Heart},
    {Color::Hex(0x1aa3a3), Color::Hex(0x0e5c5c), Field::Bend, kit::Icon::Diamond},
    {Color::Hex(0xd35f1e), Color::Hex(0x7a3410), Field::Pale, kit::Icon::Coin},
};

/// Signed distance, in the 0..1 square (v up), from (u, v) to the shield's outline; positive
/// inside. The shield: a straight top, straight sides down to mid height, then two arcs that
/// meet in a point at the bottom.
float ShieldInside(float u, float v) {
    constexpr float left = 0.14f, right = 0.86f, top = 0.92f, waist = 0.48f, point = 0.06f;
    float d = std::min({u - left, right - u, top - v});
    if (v < waist) {
        // Each side's arc is a circle through the waist corner and the point.
        const float half = (right - left) / 2, drop = waist - point;
        const float radius = (half * half + drop * drop) / (2 * half);
        const float cx = u < 0.5f ? left + radius : right - radius;
        const float dx = u - cx, dy = v - waist;
        d = std::min(d, radius - std::sqrt(dx * dx + dy * dy));
        d = std::min(d, v - point + 0.02f);
    }
    return d;
}

bool SecondColour(Field field, float u, float v) {
    switch (field) {
        case Field::Plain:
            return false;
        case Field::Pale:
            return u > 0.5f;
        case Field::Bend:
            return v < 1.1f - u;
        case Field::Chevron:
            return v < 0.62f - std::abs(u - 0.5f) * 0.9f && v > 0.42f - std::abs(u - 0.5f) * 0.9f;
        case Field::Quarters:
            return (u > 0.5f) != (v > 0.5f);
        case Field::Fess:
            return v > 0.38f && v < 0.58f;
    }
    return false;
}

std::shared_ptr<engine::Texture> Logo(const LogoPaint& paint) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    constexpr float kRim = 0.045f;  ///< the metal edge, in the square's units
    constexpr int kEmblem = 60;     ///< pixels
    const Color rim = theme.gold, rimDark = kit::Darken(theme.gold, 0.45f);
    const std::shared_ptr<engine::Texture> emblem =
        kit::TextIcon(kEmblem, kit::IconText(paint.emblem), Color::White(), kIconFamily);

    const float pixel = 1.f / kSize;
    return kit::Shaded(kSize, [&](float u, float v, int x, int y) {
        Color c = Color::Clear();
        // A soft shadow under the shield, a little lower and to the right.
        if (const float s = ShieldInside(u - 0.02f, v + 0.03f); s > -0.03f)
            c = kit::Over(c, Color{0, 0, 0, 0.35f * std::clamp((s + 0.03f) / 0.03f, 0.f, 1.f)});
        const float d = ShieldInside(u, v);
        const float cover = kit::Coverage(d, pixel);
        if (cover > 0) {
            Color fill = SecondColour(paint.field, u, v) ? paint.second : paint.first;
            // Lit from the upper left.
            fill = kit::Lighten(fill, std::clamp(0.22f * (v - u + 0.3f), 0.f, 0.25f));
            Color face = d < kRim ? (d < kRim * 0.35f ? rimDark : rim) : fill;
            c = kit::Over(c, face.WithAlpha(cover));
        }
        // The emblem in the middle of the field, white with a dark outline of its own shadow.
        const int ex = x - (kSize - kEmblem) / 2, ey = y - (kSize - kEmblem) / 2 - 6;
        if (d > kRim && ex >= 0 && ey >= 0 && ex < emblem->Width() && ey < emblem->Height()) {
            if (ex >= 2 && ey + 2 < emblem->Height()) {
                const Color under = emblem->GetPixel(ex - 2, ey + 2);
                c = kit::Over(c, Color{0, 0, 0, 0.45f * under.a});
            }
            c = kit::Over(c, emblem->GetPixel(ex, ey));
        }
        return c;
    });
}

}  // namespace

const std::vector<std::shared_ptr<engine::Sprite>>& ClanLogos() {
    static engine::Static<std::vector<std::shared_ptr<engine::Sprite>>> logos;
    std::vector<std::shared_ptr<engine::Sprite>>& made = logos.Get();
    if (made.empty())
        for (const LogoPaint& paint : kLogos) made.push_back(kit::SpriteOf(Logo(paint)));
    return made;
}

}  // namespace content::menu
