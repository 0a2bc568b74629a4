// The LAN dashboard: a card to host a game on the local network and a card to look for one, over
// the screen's own background picture.

#include <string>

#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "game/lobby/lan_panels.h"
#include "game/lobby/ui_manager.h"

namespace content::lobbyscene {

using namespace content::menu::parts;
using content::menu::TermLabel;
using engine::SceneObject;

namespace {

// Shared by the cards and by the row that holds them, so a change here resizes both together.
constexpr float kCardWidth = 360;
constexpr float kCardHeight = 300;

/// A large pressable card: an icon in a disc, a title and a line of help.
kit::ButtonParts Card(RectTransform& parent, const std::string& name, char32_t icon, const std::string& titleTerm,
                      const std::string& helpTerm) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // The button's own label stays empty because the title and help are placed as separate texts
    // below.
    kit::ButtonParts card = kit::Button(parent, "", kit::ButtonStyle::Secondary);
    card.root->SetName(name);
    Sized(card, kCardWidth, kCardHeight);
    RectTransform& rt = engine::RectOf(*card.root);
    // Hangs from the middle of the card's top edge, spaceL below it.
    RectTransform& disc =
        kit::Place(kit::Node(rt, "Icon"), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -t.spaceL}, {112, 112});
    // The disc and its glyph ignore the pointer, so a press on the icon still reaches the card's
    // button.
    kit::AddImage(disc.Object(), kit::UiSprites::Current().badge, t.accent).raycastTarget = false;
    kit::Label(disc, kit::IconText(icon), 64, t.accentText, engine::TextAnchor::MiddleCenter).raycastTarget = false;
    // Stretches across the card less spaceM on each side and covers 152 to 192 below the top edge.
    // It clears the 112-high disc as long as spaceL is at most 40.
    PlacedTermLabel(rt, "Title", titleTerm, {0, 1}, {1, 1}, {0.5f, 1}, {0, -152}, {-2 * t.spaceM, 40}, t.headingSize,
                    t.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    // Anchored to the bottom edge. In a 300-high card the title ends 108 above the bottom, so this
    // 84-high block stays clear of it only while spaceL is at most 24.
    PlacedTermLabel(rt, "Help", helpTerm, {0, 0}, {1, 0}, {0.5f, 0}, {0, t.spaceL}, {-2 * t.spaceL, 84}, t.bodySize,
                    t.textMuted, engine::TextAnchor::UpperCenter);
    return card;
}

}  // namespace

void BuildLanDashboard(menu::MenuUi& ui) {
    // Without a parent for screens nothing is built and the registry stays untouched.
    if (!ui.screensRoot) return;
    const kit::UiTheme& t = kit::UiTheme::Current();
    RegisterLobbyPictures();

    RectTransform& root = kit::Node(*ui.screensRoot, "LANCreateJoinPanel");
    root.Object().SetActive(false);
    // Below the top bar, which stays readable over it.
    RectTransform& bg = kit::Place(kit::Node(root, "Background"), {0, 0}, {1, 1}, {0.5f, 0}, {}, {0, -t.topBarHeight});
    engine::Image& bgImage = bg.Object().AddComponent<engine::Image>();
    // White keeps the picture's own colours; the alpha lets a tenth of what lies behind show
    // through.
    bgImage.color = engine::Color{1, 1, 1, 0.9f};
    bgImage.raycastTarget = false;
    auto& panel = root.Object().AddComponent<lobby::LANCreateJoinPanel>();
    panel.bgImage = &bgImage;

    // Below the top bar: the heading, then the two cards side by side.
    RectTransform& body = kit::Place(kit::Node(root, "Body"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -t.topBarHeight / 2},
                                     {0, -t.topBarHeight});
    PlacedTermLabel(body, "Heading", "LanTitle", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -t.spaceXL}, {760, 52},
                    t.titleSize, t.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    // The extra 56 is the heading's height of 52 plus a gap of 4.
    PlacedTermLabel(body, "Subheading", "LanSubtitle", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -t.spaceXL - 56}, {760, 30},
                    t.bodySize, t.textMuted, engine::TextAnchor::MiddleCenter);
    RectTransform& cards = kit::Row(body, "Cards", t.spaceXL, engine::TextAnchor::MiddleCenter);
    // Exactly two cards and one gap wide: a spaceXL of 32 would give 752. The row sits spaceXL
    // below the centre, away from the headings.
    kit::Place(cards, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -t.spaceXL},
               {2 * kCardWidth + t.spaceXL, kCardHeight});
    kit::ButtonParts host = Card(cards, "HostButton", kit::Icon::Plus, "LanHost", "LanHostHelp");
    host.button->onClick.Add(&panel, &lobby::LANCreateJoinPanel::OnPrivateButtonClicked);
    kit::ButtonParts join = Card(cards, "JoinButton", kit::Icon::Friends, "LanJoin", "LanJoinHelp");
    join.button->onClick.Add(&panel, &lobby::LANCreateJoinPanel::OnJoinButtonClicked);

    // The registry is optional; without it the screen is still built but stays hidden and
    // unlisted.
    if (ui.registry) {
        ui.registry->lan_CreateJoinPanel = &panel;
        ui.registry->allPanelsReferences.emplace_back(root.Object());
    }
}

}  // namespace content::lobbyscene
