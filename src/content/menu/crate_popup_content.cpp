// The crate popup: the crate flickers open in the middle of the screen, swells, rises, and the gift
// panel slides up under it with the gift's picture, its text and an OK or equip button.

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/frontend/crate_popup.h"
#include "game/frontend/main_menu_manager.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::RectTransform;
using engine::Vector2;

namespace {

/// The crate colour the crate features open.
constexpr const char* kCrateColour = "Gold";
/// The frames of each crate colour, with the paint of its box.
struct CrateColour {
    const char* name;
    engine::Color wood, lid;
};
const CrateColour kCrateColours[] = {
    {"Gold", {0.55f, 0.34f, 0.16f, 1}, {0.62f, 0.39f, 0.18f, 1}},
    {"Yellow", {0.78f, 0.60f, 0.12f, 1}, {0.86f, 0.68f, 0.16f, 1}},
    {"Green", {0.20f, 0.55f, 0.30f, 1}, {0.25f, 0.64f, 0.35f, 1}},
    {"Blue", {0.20f, 0.40f, 0.70f, 1}, {0.26f, 0.48f, 0.80f, 1}},
};
constexpr int kCrateFrames = 4;
constexpr float kCrateSize = 130;

/// One frame of the crate opening: a wooden box whose lid lifts a little more each frame, with warm
/// light spilling out.
std::shared_ptr<engine::Texture> CrateFrame(int frame, const CrateColour& paint) {
    constexpr int kSize = 192;
    const kit::UiTheme& theme = kit::UiTheme::Current();
    const float open = static_cast<float>(frame - 1) / (kCrateFrames - 1);
    auto picture = std::make_shared<engine::Texture>(kSize, kSize);
    const engine::Color wood = paint.wood, lidWood = paint.lid, edge{0.30f, 0.18f, 0.08f, 1};
    const float bodyX0 = 0.18f, bodyX1 = 0.82f, bodyY0 = 0.12f, bodyY1 = 0.54f;  // from the bottom
    const float lidY0 = bodyY1 + 0.02f + open * 0.16f, lidY1 = lidY0 + 0.14f;
    const float lidShift = open * 0.08f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            engine::Color c = engine::Color::Clear();
            // The light between the body and the lid.
            const float dx = u - 0.5f, dy = v - (bodyY1 + 0.05f);
            const float light = open * std::max(0.f, 1 - std::sqrt(dx * dx * 1.6f + dy * dy * 6) / 0.45f);
            if (light > 0) c = {theme.gold.r, theme.gold.g, theme.gold.b, std::min(1.f, light * 0.9f)};
            auto inBox = [&](float x0, float x1, float y0, float y1) {
                return u >= x0 && u <= x1 && v >= y0 && v <= y1;
            };
            auto onEdge = [&](float x0, float x1, float y0, float y1) {
                constexpr float e = 0.025f;
                return u < x0 + e || u > x1 - e || v < y0 + e || v > y1 - e;
            };
            if (inBox(bodyX0, bodyX1, bodyY0, bodyY1)) {
                c = onEdge(bodyX0, bodyX1, bodyY0, bodyY1) ? edge : wood;
                if (u > 0.44f && u < 0.56f) c = theme.accent;
            }
            const float lx0 = bodyX0 - 0.02f + lidShift, lx1 = bodyX1 + 0.02f + lidShift;
            if (inBox(lx0, lx1, lidY0, lidY1)) {
                c = onEdge(lx0, lx1, lidY0, lidY1) ? edge : lidWood;
                if (u > 0.44f + lidShift && u < 0.56f + lidShift) c = theme.accent;
            }
            picture->SetPixel(x, y, c);
        }
    picture->Apply();
    return picture;
}

void RegisterCrateFrames() {
    engine::Resources& assets = engine::Device::Current().Assets();
    for (const CrateColour& paint : kCrateColours)
        for (int frame = 1; frame <= kCrateFrames; ++frame) {
            const std::string path = std::string("CrateUi/") + paint.name + std::to_string(frame);
            if (assets.Exists(path)) continue;
            assets.Register(path, [frame, paint]() -> std::shared_ptr<engine::Asset> {
                return kit::SpriteOf(CrateFrame(frame, paint));
            });
        }
}

}  // namespace

void BuildCratePopup(MenuUi& ui) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    RegisterCrateFrames();
    RectTransform& root = ui.popupsRoot ? *ui.popupsRoot : *ui.screen.root;
    RectTransform& overlay = kit::Node(root, "CratePopup");
    kit::AddImage(overlay.Object(), kit::UiSprites::Current().solid, theme.dim);
    auto& crate = overlay.Object().AddComponent<frontend::CratePopup>();
    frontend::CratePopup* crateRef = &crate;
    crate.openCrateColor = kCrateColour;
    crate.scalingTime = 0.12f;
    crate.crateDestinationTime = 0.5f;
    crate.popupDestinationTime = 0.45f;
    crate.startPositionCrate = {0, 0, 0};
    crate.destinationValueCrate = {0, 200, 0};
    crate.startPositionPopup = {0, -420, 0};
    crate.destinationValuePopup = {0, -60, 0};

    // The gift panel first, so that the crate draws over it.
    kit::PanelParts gift = kit::Panel(overlay);
    gift.root->SetName("GiftPanel");
    RectTransform& giftRect = kit::Place(*gift.root->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                         {0.5f, 0.5f}, {0, -420}, {480, 300});
    gift.root->GetTransform().SetLocalScale({0, 0, 0});
    crate.popupBG = gift.root;
    RectTransform& giftPicture =
        Placed(*gift.content, "GiftImage", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {110, 110});
    auto& giftImage = giftPicture.Object().AddComponent<engine::Image>();
    giftImage.preserveAspect = true;
    giftImage.raycastTarget = false;
    crate.giftImage = &giftImage;
    RectTransform& text = Placed(*gift.content, "Message", {0, 1}, {1, 1}, {0.5f, 1}, {0, -116}, {0, 44});
    crate.textMessage =
        &kit::Label(text, "", theme.headingSize, theme.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    RectTransform& buttons = ButtonRow(*gift.content);
    kit::ButtonParts ok = TermButton(buttons, "PopupOk");
    kit::Size(*ok.root->GetComponent<RectTransform>(), 200, theme.buttonHeight);
    ok.button->onClick.Add(crateRef, [crateRef] { crateRef->OnPressedPopupCancelButton(); });
    kit::ButtonParts equip = TermButton(buttons, "PopupEquip", kit::ButtonStyle::Primary, kit::Icon::Crosshairs);
    kit::Size(*equip.root->GetComponent<RectTransform>(), 200, theme.buttonHeight);
    equip.button->onClick.Add(crateRef, [crateRef] { crateRef->OnPressedPopupEquipButton(); });
    equip.root->SetActive(false);
    crate.popupImages = {ok.background, equip.background};
    (void)giftRect;

    RectTransform& crateRect =
        Placed(overlay, "Crate", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kCrateSize, kCrateSize});
    auto& crateImage = crateRect.Object().AddComponent<engine::Image>();
    crateImage.preserveAspect = true;
    crateImage.raycastTarget = false;
    crateRect.Object().GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
    crate.crateImage = &crateImage;
    overlay.Object().SetActive(false);
    if (ui.hub && ui.hub->cratePanelScript) ui.hub->cratePanelScript->cratePopUp = &crate;
}

}  // namespace content::menu
