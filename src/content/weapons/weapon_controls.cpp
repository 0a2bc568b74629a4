#include "content/weapons/weapon_controls.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/input/input.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_kit.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/virtual_controls.h"
#include "game/foundation/constants.h"
#include "game/weapons/laser_beam.h"

namespace content::weapons {

using engine::Color;
using engine::Vector2;
namespace kit = engine::kit;
namespace Cn = foundation::Constants;

namespace {

constexpr float kCrossHairSize = 44;  ///< canvas units
constexpr int kCrossHairPixels = 96;  ///< texture side
constexpr float kArmInner = 0.16f;    ///< the gap in the middle, share of the half side
constexpr float kArmOuter = 0.62f;    ///< where the arms end
constexpr float kArmHalfWidth = 0.045f;
constexpr float kDotRadius = 0.06f;
constexpr float kOutline = 0.05f;  ///< the dark rim that keeps it readable on snow and sky alike

/// Distance (in half sides) from a point to the cross: four arms with a gap and a dot.
float DistanceToCross(float x, float y) {
    auto arm = [](float along, float across) {
        const float a = std::max({kArmInner - along, along - kArmOuter, 0.f});
        const float b = std::max(std::abs(across) - kArmHalfWidth, 0.f);
        return std::hypot(a, b);
    };
    const float ax = std::abs(x), ay = std::abs(y);
    float d = std::min(arm(ax, y), arm(ay, x));
    d = std::min(d, std::max(std::hypot(x, y) - kDotRadius, 0.f));
    return d;
}

std::shared_ptr<engine::Texture> CrossHairTexture() {
    auto texture = std::make_shared<engine::Texture>(kCrossHairPixels, kCrossHairPixels);
    const float pixel = 2.f / kCrossHairPixels;
    for (int py = 0; py < kCrossHairPixels; ++py) {
        for (int px = 0; px < kCrossHairPixels; ++px) {
            const float x = (px + 0.5f) * pixel - 1, y = (py + 0.5f) * pixel - 1;
            const float d = DistanceToCross(x, y);
            // A smooth edge one pixel wide for the white core and for the dark rim around it.
            const float core = std::clamp(1 - d / pixel, 0.f, 1.f);
            const float rim = std::clamp(1 - (d - kOutline) / pixel, 0.f, 1.f) * 0.6f;
            const float alpha = std::max(core, rim);
            const float white = alpha > 0 ? core / alpha : 0;
            texture->SetPixel(px, py, {white, white, white, alpha});
        }
    }
    texture->Apply();
    return texture;
}

/// A round, see-through button of `size` canvas units, placed from the bottom-right corner.
engine::SceneObject& RoundButton(engine::RectTransform& root, std::string_view control, const char* label, float size,
                                 Vector2 fromCorner, Color colour, int labelSize) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    engine::RectTransform& rt = kit::Node(root, std::string(control));
    kit::Place(rt, {1, 0}, {1, 0}, {0.5f, 0.5f}, fromCorner, {size, size});
    kit::AddImage(rt.Object(), kit::UiSprites::Current().badge, colour);
    kit::Label(rt, label, labelSize, t.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    rt.Object().AddComponent<engine::VirtualButton>().buttonName = std::string(control);
    return rt.Object();
}

void BindKey(std::string_view control, const char* key) {
    std::vector<engine::KeyBinding>& bindings = engine::Input::Bindings();
    const bool bound = std::any_of(bindings.begin(), bindings.end(),
                                   [&](const engine::KeyBinding& b) { return b.control == control && b.key == key; });
    if (!bound) bindings.push_back({std::string(control), key, ""});
}

}  // namespace

WeaponControls BuildWeaponControls(engine::RectTransform& controlsRoot) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    const Color plain = t.surface.WithAlpha(0.55f);
    WeaponControls c;
    c.fire = &RoundButton(controlsRoot, Cn::CnFireInputString, "FIRE", 128, {-150, 300}, t.accent.WithAlpha(0.7f), 24);
    c.aim = &RoundButton(controlsRoot, Cn::CnAimInputString, "AIM", 88, {-330, 260}, plain, 18);
    c.reload = &RoundButton(controlsRoot, Cn::CnReloadInputString, "RELOAD", 80, {-350, 140}, plain, 14);
    c.grenade = &RoundButton(controlsRoot, Cn::CnThrowGrenadeInputString, "GRENADE", 80, {-70, 440}, plain, 13);
    c.cycle = &RoundButton(controlsRoot, Cn::CnCycleWeaponInputString, "SWITCH", 80, {-190, 450}, plain, 14);
    // Left button, right button, R and G are bound by the input layer's own table.
    BindKey(Cn::CnCycleWeaponInputString, "Q");
    BindKey(Cn::CnCycleWeaponInputString, "WheelUp");
    BindKey(Cn::CnCycleWeaponInputString, "WheelDown");
    return c;
}

engine::RectTransform& AddAimCrossHair(::weapons::LaserBeam& laser) {
    engine::SceneObject& holder = engine::SceneObject::Create("AimCrossHairCanvas", &laser.GetTransform());
    auto& canvas = holder.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 5;  // over the world, under the match controls
    auto& scaler = holder.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kit::UiTheme::Current().referenceResolution;
    scaler.matchWidthOrHeight = kit::UiTheme::Current().matchWidthOrHeight;
    engine::RectTransform& root = engine::RectOf(holder);
    engine::RectTransform& crossHair = kit::Node(root, "AimCrossHair");
    kit::Place(crossHair, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kCrossHairSize, kCrossHairSize});
    engine::Image& image = kit::AddImage(crossHair.Object(), kit::SpriteOf(CrossHairTexture()), Color::White());
    image.raycastTarget = false;
    laser.crossHairRectTransform = &crossHair;
    return crossHair;
}

}  // namespace content::weapons
