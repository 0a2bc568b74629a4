// The online dashboard: create a private or a public room, join a random room, quick play.

#include "content/lobby/lobby_scene.h"
#include "content/lobby/online_screen_parts.h"
#include "content/menu/menu_scene.h"
#include "game/frontend/menu_heading.h"
#include "game/lobby/online_panels.h"
#include "game/lobby/ui_manager.h"

namespace content::lobbyscene {

using namespace online;

namespace {

// Two columns of tiles take 2 * 416 + 20 = 852 units of the content's width.
constexpr float kTileWidth = 416;
constexpr float kTileHeight = 128;
constexpr float kTileGap = 20;
constexpr float kDetailHeight = 44;

/// One choice of the dashboard: a large button and a line that says what it does.
kit::ButtonParts Tile(RectTransform& content, const char* name, const char* term, const char* detailTerm, char32_t icon,
                      kit::ButtonStyle style, int column, int row) {
    // Places the tile by its column and row, counted from 0 at the top left. The button fills the
    // upper kTileHeight and the detail line the strip of kDetailHeight below it.
    const kit::UiTheme& t = kit::UiTheme::Current();
    // Keeps the tiles clear of the region line, which is 30 high. BuildOnlineDashboard repeats
    // this 44 when it places the buttons under the tiles, so the two must change together.
    const float top = 44;
    // Y grows upwards from the top left anchor, so lower rows are more negative: column 1, row 1
    // lies at x = 436 and y = -44 - 192 = -236.
    const Vector2 at{column * (kTileWidth + kTileGap), -top - row * (kTileHeight + kDetailHeight + kTileGap)};
    RectTransform& tile = kit::Place(kit::Node(content, std::string(name) + "Tile"), {0, 1}, {0, 1}, {0, 1}, at,
                                     {kTileWidth, kTileHeight + kDetailHeight});
    kit::ButtonParts button = menu::parts::TermButton(tile, name, term, style, icon);
    kit::Place(engine::RectOf(*button.root), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, kTileHeight});
    if (button.label) button.label->fontSize = t.headingSize;
    menu::parts::PlacedTermLabel(tile, "Detail", detailTerm, {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, kDetailHeight - 4},
                                 t.captionSize, t.textMuted, TextAnchor::MiddleCenter);
    return button;
}

}  // namespace

// Does nothing without a registry, which must therefore be made first. The panel component sits on
// the screen's root; the registry and the button listeners point at that one instance, and the
// panel gets pointers to the widgets it works with.
void BuildOnlineDashboard(menu::MenuUi& ui) {
    if (!ui.registry) return;
    RegisterLobbyPictures();
    const kit::UiTheme& t = kit::UiTheme::Current();
    OnlineScreen s = Screen(ui, "OnlineDashboard", "OnlineTitle");
    auto& panel = s.root->Object().AddComponent<lobby::OnlineCreateJoinPanel>();
    ui.registry->online_CreateJoinPanel = &panel;
    ui.registry->allPanelsReferences.emplace_back(s.root->Object());

    // The background picture lies under the backdrop's tint.
    RectTransform& background = kit::Node(*s.root, "Background");
    // The node is created after the screen's other children, so it has to be moved to the front of
    // the order to lie beneath them.
    background.Object().GetTransform().SetAsFirstSibling();
    panel.bgImage = &background.Object().AddComponent<engine::Image>();
    panel.bgImage->raycastTarget = false;
    // The image gets a tint here but no sprite; the panel reaches it through bgImage.
    panel.bgImage->color = t.accent.WithAlpha(0.18f);

    RectTransform& content = *s.content;
    RectTransform& region = kit::Row(content, "Region", t.spaceS, TextAnchor::MiddleLeft);
    kit::Place(region, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 30});
    RectTransform& caption = kit::Node(region, "RegionCaption");
    kit::Size(caption, 230, 30);
    menu::TermLabel(caption, "OnlineRegion", t.bodySize, t.textMuted, TextAnchor::MiddleLeft).raycastTarget = false;
    RectTransform& regionName = kit::Node(region, "RegionName");
    kit::Size(regionName, 400, 30);
    // The label starts empty, and the panel holds the pointer through which its text can be set.
    panel.regionCode = &kit::Label(regionName, "", t.bodySize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    panel.regionCode->raycastTarget = false;

    kit::ButtonParts privateRoom = Tile(content, "PrivateRoomButton", "OnlinePrivateRoom", "OnlinePrivateRoomInfo",
                                        kit::Icon::Shield, kit::ButtonStyle::Primary, 0, 0);
    privateRoom.button->onClick.Add(&panel, &lobby::OnlineCreateJoinPanel::OnPrivateButtonClicked);
    // Of the four tiles, this is the one whose button the panel also holds; the others are tied to
    // it through their listeners alone.
    panel.createButton = privateRoom.button;
    kit::ButtonParts publicRoom = Tile(content, "PublicRoomButton", "OnlinePublicRoom", "OnlinePublicRoomInfo",
                                       kit::Icon::Friends, kit::ButtonStyle::Secondary, 1, 0);
    publicRoom.button->onClick.Add(&panel, &lobby::OnlineCreateJoinPanel::OnPublicButtonClicked);
    kit::ButtonParts join = Tile(content, "JoinRandomButton", "OnlineJoinRandom", "OnlineJoinRandomInfo",
                                 kit::Icon::Play, kit::ButtonStyle::Secondary, 0, 1);
    join.button->onClick.Add(&panel, &lobby::OnlineCreateJoinPanel::OnJoinButtonClicked);
    kit::ButtonParts quick = Tile(content, "QuickPlayButton", "OnlineQuickPlay", "OnlineQuickPlayInfo",
                                  kit::Icon::Crosshairs, kit::ButtonStyle::Secondary, 1, 1);
    quick.button->onClick.Add(&panel, &lobby::OnlineCreateJoinPanel::OnQuickPlayButtonClicked);
    // Under the tiles, each as wide as one: the games of friends in private rooms, and the clan
    // window, whose clan war gathers the members in a room over this connection.
    kit::ButtonParts friends = menu::parts::TermButton(content, "FriendsGamesButton", "FriendsPlayingTitle",
                                                       kit::ButtonStyle::Ghost, kit::Icon::Friends);
    // Retraces the layout of Tile: 44 + 2 * 172 + 20 = 408 is the lower edge of the second row,
    // and one more gap gives 428.
    const float below = 44 + 2 * (kTileHeight + kDetailHeight) + kTileGap + kTileGap;
    menu::parts::Placed(friends, {0, 1}, {0, 1}, {0, -below}, {kTileWidth, t.buttonHeight});
    friends.button->onClick.Add(&panel, &lobby::OnlineCreateJoinPanel::OnJoinClick);
    // The clan window is opened through the top bar, so a menu without one gets no clan button and
    // the space under the second column stays empty.
    if (frontend::MainmenuHeading* bar = ui.topBar) {
        kit::ButtonParts clans = menu::parts::TermButton(content, "OnlineClansButton", "ClanTitle",
                                                         kit::ButtonStyle::Ghost, kit::Icon::Shield);
        menu::parts::Placed(clans, {0, 1}, {0, 1}, {kTileWidth + kTileGap, -below}, {kTileWidth, t.buttonHeight});
        // The lambda copies the pointer, so it does not depend on the local variable bar, which is
        // gone once the button can be pressed.
        clans.button->onClick.Add(bar, [bar] { bar->OnClanButtonPressed(); });
    }
}

}  // namespace content::lobbyscene
