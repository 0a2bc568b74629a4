#include "content/menu/item_pictures.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "content/weapons/gun_pictures.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/render/texture.h"

namespace content::menu {

namespace kit = engine::kit;

namespace {

/// The first-aid case of the icon font, in the red of the cross on the shop's case.
constexpr char32_t kMedKitGlyph = 0xF2E0;
const engine::Color kMedKitRed = engine::Color::Hex(0xd83a34);
const engine::Color kDiamondColour = engine::Color::Hex(0x5ad1f0);

/// The smallest square within `area` of `texture` that holds all its pixels that are not clear, or
/// the smallest box when no square within it does.
engine::Rect SquareAround(const engine::Texture& texture, const engine::Rect& area) {
    constexpr float kSeen = 0.1f;  ///< the opacity from which a pixel shows
    int x0 = static_cast<int>(area.xMax()), y0 = static_cast<int>(area.yMax()), x1 = -1, y1 = -1;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
            if (texture.GetPixel(x, y).a < kSeen) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (x1 < x0) return area;
    const float width = static_cast<float>(x1 - x0 + 1), height = static_cast<float>(y1 - y0 + 1);
    // A long thing (a bat lies across the picture) is framed close round instead: no square holds it.
    if (std::max(width, height) > std::min(area.width, area.height))
        return {static_cast<float>(x0), static_cast<float>(y0), width, height};
    const float side = std::max(width, height);
    const float cx = std::clamp((x0 + x1 + 1) / 2.f, area.x + side / 2, area.xMax() - side / 2);
    const float cy = std::clamp((y0 + y1 + 1) / 2.f, area.y + side / 2, area.yMax() - side / 2);
    return {cx - side / 2, cy - side / 2, side, side};
}

}  // namespace

void RegisterItemPictures() {
    engine::Resources& assets = engine::Device::Current().Assets();
    const std::pair<const char*, const char*> rendered[] = {{kGrenadePicture, "FragGrenade"},
                                                            {kRemoteChargePicture, "RemoteC4"},
                                                            {kKnifePicture, "Knife"},
                                                            {kBatPicture, "BaseballBat"}};
    for (const auto& [path, weapon] : rendered) {
        if (assets.Exists(path)) continue;
        assets.Register(path, [gun = weapons::PicturePath(weapon)]() -> std::shared_ptr<engine::Asset> {
            auto shown = engine::Device::Current().Assets().Load<engine::Sprite>(gun);
            if (!shown) return nullptr;
            // The same texture framed square round what it shows: a grenade stands upright in the
            // middle of a picture made as wide as a gun's, and the menus show it as an icon.
            auto picture = std::make_shared<engine::Sprite>(*shown);
            picture->rect = SquareAround(*shown->texture, shown->rect);
            return picture;
        });
    }
    const kit::UiTheme& t = kit::UiTheme::Current();
    const std::pair<const char*, std::pair<char32_t, engine::Color>> painted[] = {
        {kMedKitPicture, {kMedKitGlyph, kMedKitRed}},     {kCashPicture, {kit::Icon::Cash, t.success}},
        {kGoldPicture, {kit::Icon::Coin, t.gold}},        {kDiamondPicture, {kit::Icon::Diamond, kDiamondColour}},
        {kXpBoosterPicture, {kit::Icon::Star, t.accent}}, {kProPackPicture, {kit::Icon::Shield, t.accent}}};
    for (const auto& [path, look] : painted) {
        if (assets.Exists(path)) continue;
        assets.Register(path, [glyph = look.first, colour = look.second]() -> std::shared_ptr<engine::Asset> {
            return kit::SpriteOf(kit::TextIcon(160, kit::IconText(glyph), colour, "Material Design Icons"));
        });
    }
}

}  // namespace content::menu
