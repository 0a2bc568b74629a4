// The crate popup: the crate flickers open in the middle of the screen, swells, rises, and the gift
// panel slides up under it with the gift's picture, its text and an OK or equip button.

#include "content/menu/crate_pictures.h"
#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/core/device.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/crates.h"
#include "game/frontend/crate_popup.h"
#include "game/frontend/main_menu_manager.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::RectTransform;
using engine::Vector2;

namespace {

/// The crate colour the crate features open.
constexpr const char* kCrateColour = "Gold";
// Side of the square crate picture before scaling; at the 1.5 scale given to it below it covers
// 130 * 1.5 = 195 units.
constexpr float kCrateSize = 130;

}  // namespace

// Builds the popup switched off under the popups root, or under the screen root when there is
// none. The crate panel must already be built and set in the hub: the link at the end is made only
// then, and without it the panel gets no pointer to this popup.
void BuildCratePopup(MenuUi& ui) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    RegisterCratePictures();
    RectTransform& root = ui.popupsRoot ? *ui.popupsRoot : *ui.screen.root;
    RectTransform& overlay = kit::Node(root, "CratePopup");
    kit::AddImage(overlay.Object(), kit::UiSprites::Current().solid, theme.dim);
    auto& crate = overlay.Object().AddComponent<frontend::CratePopup>();
    frontend::CratePopup* crateRef = &crate;
    crate.openCrateColor = kCrateColour;
    crate.scalingTime = 0.12f;
    crate.crateDestinationTime = 0.5f;
    crate.popupDestinationTime = 0.45f;
    // Both moves are offsets from the screen's centre. At rest the 300-high gift panel centred on
    // -60 reaches up to 90, while the crate centred on 200, at 195 units, reaches down to 102.5,
    // so they stay 12.5 apart. Changing a size or a destination here means checking that gap.
    crate.startPositionCrate = {0, 0, 0};
    crate.destinationValueCrate = {0, 200, 0};
    crate.startPositionPopup = {0, -420, 0};
    crate.destinationValuePopup = {0, -60, 0};

    // The gift panel first, so that the crate draws over it.
    kit::PanelParts gift = kit::Panel(overlay);
    gift.root->SetName("GiftPanel");
    // The -420 matches startPositionPopup above, so keep the two equal.
    RectTransform& giftRect = kit::Place(*gift.root->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                         {0.5f, 0.5f}, {0, -420}, {480, 300});
    // At zero scale the panel is unseen, even while active, until its scale is raised.
    gift.root->GetTransform().SetLocalScale({0, 0, 0});
    crate.popupBG = gift.root;
    RectTransform& giftPicture =
        Placed(*gift.content, "GiftImage", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {110, 110});
    auto& giftImage = giftPicture.Object().AddComponent<engine::Image>();
    giftImage.preserveAspect = true;
    giftImage.raycastTarget = false;
    crate.giftImage = &giftImage;
    // Stretched across the panel's width; -116 is the picture's 110 plus a gap of 6.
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
    // Sits on the overlay because it reads the colour from the popup there and must switch on and
    // off with it.
    auto& standIn = overlay.Object().AddComponent<CrateStandIn>();
    overlay.Object().SetActive(false);
    if (ui.hub && ui.hub->cratePanelScript) {
        economy::CrateScript& panel = *ui.hub->cratePanelScript;
        panel.cratePopUp = &crate;
        // Empty selectors and those without an "Icon" child are skipped, so positions in
        // panelPictures need not match those in CrateButtons.
        for (const engine::Ref<engine::Button>& selector : panel.CrateButtons)
            if (engine::Transform* icon = selector ? selector->GetTransform().Find("Icon") : nullptr)
                standIn.panelPictures.emplace_back(icon->Object().GetComponent<engine::Image>());
    }
}

}  // namespace content::menu
