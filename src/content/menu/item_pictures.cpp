#include "content/menu/item_pictures.h"

#include <algorithm>
#include <memory>

#include "content/weapons/gun_pictures.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace content::menu {

namespace {

/// The smallest square within `area` of `texture` that holds all its pixels that are not clear.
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
    const float side = std::min(static_cast<float>(std::max(x1 - x0, y1 - y0) + 1), std::min(area.width, area.height));
    const float cx = std::clamp((x0 + x1 + 1) / 2.f, area.x + side / 2, area.xMax() - side / 2);
    const float cy = std::clamp((y0 + y1 + 1) / 2.f, area.y + side / 2, area.yMax() - side / 2);
    return {cx - side / 2, cy - side / 2, side, side};
}

}  // namespace

void RegisterItemPictures() {
    engine::Resources& assets = engine::Device::Current().Assets();
    if (assets.Exists(kGrenadePicture)) return;
    assets.Register(kGrenadePicture, []() -> std::shared_ptr<engine::Asset> {
        auto grenade = engine::Device::Current().Assets().Load<engine::Sprite>(weapons::PicturePath("FragGrenade"));
        if (!grenade) return nullptr;
        // The same texture framed square round what it shows: the grenade stands upright in the
        // middle of a picture made as wide as a gun's, and the menus show it as an icon.
        auto picture = std::make_shared<engine::Sprite>(*grenade);
        picture->rect = SquareAround(*grenade->texture, grenade->rect);
        return picture;
    });
}

}  // namespace content::menu
