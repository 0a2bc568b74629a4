// The LAN waiting room: the chosen mode and maze on the left, the lobby's player list with its
// count lights on the right, the start message and, on the host, the Play button. Beside it the
// LAN team list (two columns and a countdown) and the join popup, both closed until opened.

#include <string>

#include "content/lobby/lan_screen_parts.h"
#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "game/foundation/ui/atlas.h"
#include "game/lobby/lan_panels.h"
#include "game/lobby/online_panels.h"
#include "game/lobby/ui_manager.h"
#include "game/match/game_start_data.h"
#include "game/net/lobby_player.h"

namespace content::lobbyscene {

using namespace content::menu::parts;
using content::menu::TermLabel;
using engine::Color;
using engine::SceneObject;

namespace {

constexpr float kPanelWidth = 900;
constexpr float kPanelHeight = 560;
// The width of the left block with the mode and the maze. The players' area starts one spaceL to
// the right of it and takes what is left of the window.
constexpr float kInfoWidth = 300;
/// One count light for each place in a LAN game, the host's among them.
const int kLights = match::GameStartData{}.NoOfPlayers();

/// A picture with a caption under it; returns the image and the caption.
std::pair<engine::Image*, engine::Text*> Shown(RectTransform& parent, const std::string& name, const std::string& term,
                                               float top, float pictureSize) {
    // The box is as high as its three parts together: the label of 28 at the top, the picture, and
    // the caption of 40 at the bottom. For the mode's picture of 64 that makes 132, for the maze's
    // 180 it makes 248. Image and caption are returned empty for the panel to fill.
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& box =
        kit::Place(kit::Node(parent, name), {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, 28 + pictureSize + 40});
    PlacedTermLabel(box, "Label", term, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 28}, t.captionSize, t.textMuted,
                    engine::TextAnchor::MiddleCenter);
    RectTransform& picture =
        kit::Place(kit::Node(box, "Picture"), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -28}, {pictureSize, pictureSize});
    engine::Image& image = picture.Object().AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    RectTransform& caption = kit::Place(kit::Node(box, "Caption"), {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 40});
    engine::Text& text =
        kit::Label(caption, "", t.headingSize, t.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    text.raycastTarget = false;
    return {&image, &text};
}

/// A row of the waiting room's list: its number, then the player's name.
SceneObject& JoinedPlayerRow(RectTransform& parent) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Node(parent, "JoinedPlayer");
    kit::Size(row, -1, t.rowHeight);
    kit::AddImage(row.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    // The number takes 56 from the left margin and the name starts at 64 from it, so a gap of 8
    // stays between them. The name's width gives up that start and a further spaceM, which leaves
    // the same margin on the right.
    RectTransform& number = kit::Place(kit::Node(row, "Number"), {0, 0}, {0, 1}, {0, 0.5f}, {t.spaceM, 0}, {56, 0});
    kit::Label(number, "", t.bodySize, t.accent, engine::TextAnchor::MiddleLeft, engine::FontStyle::Bold)
        .raycastTarget = false;
    RectTransform& name = kit::Place(kit::Node(row, "Name"), {0, 0}, {1, 1}, {0, 0.5f}, {t.spaceM + 64, 0},
                                     {-(t.spaceM + 64 + t.spaceM), 0});
    kit::Label(name, "", t.bodySize, t.text, engine::TextAnchor::MiddleLeft).raycastTarget = false;
    // The component is given no pointers to the two labels here, unlike the team member's row in
    // BuildTeamSelection.
    row.Object().AddComponent<lobby::JoinedPlayer>();
    // A template stays closed, so that it does not show as a player beside the real rows.
    row.Object().SetActive(false);
    return row.Object();
}

// Builds the waiting room as a closed screen. Two components share it: LANPlayerListPanel on the
// root holds the game's pictures, the start message and Play, while LobbyPlayerList on the
// players' area holds the scrolling list and the lights.
void BuildPlayerList(menu::MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& root = ScreenRoot(ui, "LANPlayerListPanel");
    kit::PanelParts window = ScreenWindow(root, "LanWaitingRoom", {kPanelWidth, kPanelHeight});
    RectTransform& c = *window.content;
    auto& panel = root.Object().AddComponent<lobby::LANPlayerListPanel>();

    // Left: the mode and the maze.
    RectTransform& info = kit::Place(kit::Node(c, "Game"), {0, 0}, {0, 1}, {0, 0.5f}, {}, {kInfoWidth, 0});
    kit::AddImage(info.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    auto [modeImage, modeText] = Shown(info, "Mode", "LanMode", t.spaceM, 64);
    panel.SelectedMode = modeImage;
    panel.SelectedModeText = modeText;
    // The maze's box starts one spaceM below the mode's: the top margin, the mode box of 28 + 64 +
    // 40 = 132 and the gap. These numbers repeat the heights used in Shown and must change with
    // them.
    auto [mapImage, mapText] = Shown(info, "Maze", "LanMaze", t.spaceM + 28 + 64 + 40 + t.spaceM, 180);
    panel.selectedMap = mapImage;
    panel.selectedMapText = mapText;

    // Right: the players, the count lights, the start message and Play.
    const float left = kInfoWidth + t.spaceL;
    // The area is moved right by left and made narrower by the same amount, so its right edge
    // stays on that of the window's content.
    RectTransform& players = kit::Place(kit::Node(c, "Players"), {0, 0}, {1, 1}, {0, 0.5f}, {left, 0}, {-left, 0});
    RectTransform& lights = kit::Row(players, "CountLights", t.spaceS, engine::TextAnchor::MiddleLeft);
    kit::Place(lights, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 24});
    auto& list = players.Object().AddComponent<net::LobbyPlayerList>();
    // The lights are entered in the order they stand in the row, so lightImage at index 0 is
    // Light1. Their number follows the match settings and needs no change here when the size of a
    // game does.
    for (int i = 0; i < kLights; ++i) {
        RectTransform& lamp = kit::Node(lights, "Light" + std::to_string(i + 1));
        kit::Size(lamp, 20, 20);
        // Untinted, so that the lamp sprites the list puts on show their own colours.
        engine::Image& image = kit::AddImage(lamp.Object(), kit::UiSprites::Current().badge, Color::White());
        image.raycastTarget = false;
        list.lightImage.emplace_back(&image);
    }
    // The whole row of lights is handed over as one object, next to the separate images, so the
    // list can reach the row as well as a single lamp.
    list.colorLight = &lights.Object();
    RectTransform& rows = kit::Place(kit::Node(players, "List"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 2},
                                     {0, -(24 + t.spaceS + t.buttonHeight + t.spaceM + 32 + t.spaceS)});
    kit::ListParts scroll = kit::List(rows);
    // The two fields called playerList hold different things: the list component gets the
    // scrolling view alone, the panel gets the whole players' area with the lights, the message
    // and the Play button in it.
    list.playerList = scroll.scroll;
    panel.playerList = &players.Object();
    // Held beside the list, not in it: the list clears its rows by emptying its content.
    panel.JoinedPlayerPrefab = &JoinedPlayerRow(players);

    // The message stands one spaceM above the Play button, whose height is part of the offset, so
    // the two do not cover each other when both show.
    RectTransform& message = kit::Place(kit::Node(players, "GameStarting"), {0, 0}, {1, 0}, {0.5f, 0},
                                        {0, t.buttonHeight + t.spaceM}, {0, 32});
    engine::Text& starting =
        kit::Label(message, "", t.bodySize, t.accent, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    starting.raycastTarget = false;
    panel.gameStartingText = &starting;
    kit::ButtonParts play = TermButton(players, "PlayButton", "LanPlay", kit::ButtonStyle::Primary, kit::Icon::Play);
    Placed(play, {0.5f, 0}, {0.5f, 0}, {}, {280, t.buttonHeight});
    play.button->onClick.Add(&panel, &lobby::LANPlayerListPanel::OnJoinedButtonClicked);
    // The panel keeps the button itself as well as being its listener, since Play belongs to the
    // host and has to be controlled apart from the rest of the screen.
    panel.PlayButton = play.button;

    if (ui.registry) {
        ui.registry->lan_PlayerListPanel = &panel;
        ui.registry->allPanelsReferences.emplace_back(root.Object());
    }
}

/// One team's column: a coloured heading over a list.
engine::Transform& TeamColumn(RectTransform& parent, const std::string& name, const std::string& term, Color colour,
                              engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // The column is narrower than its anchors by spaceM, half of it on either side, so two columns
    // that meet in the middle have a gap of one spaceM between them.
    RectTransform& column = kit::Place(kit::Node(parent, name), anchorMin, anchorMax, {0.5f, 0.5f}, {}, {-t.spaceM, 0});
    RectTransform& band = kit::Place(kit::Node(column, "Heading"), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 40});
    kit::AddImage(band.Object(), kit::UiSprites::Current().row, colour).raycastTarget = false;
    TermLabel(band, term, t.bodySize, t.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold).raycastTarget =
        false;
    // The rows stand on the column's bottom edge and are lower than it by 40 + spaceS, which keeps
    // the heading and a small gap free above them.
    RectTransform& rows = kit::Place(kit::Node(column, "Rows"), {0, 0}, {1, 1}, {0.5f, 0}, {}, {0, -(40 + t.spaceS)});
    // Returns the content inside the scrolling view, the place where a team's rows have to be
    // added for the list to hold them.
    return kit::List(rows).content->Object().GetTransform();
}

// Builds the team list as a closed screen: a red and a blue column, a start message below them and
// the template of a member's row. The panel is given the two contents and the template, and has
// what it needs to fill the columns itself.
void BuildTeamSelection(menu::MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& root = ScreenRoot(ui, "LANTeamSelectionPanel");
    // The first element is the animated frame, whose first child scales in.
    RectTransform& frame = kit::Node(root, "Frame");
    // The window is built under the frame and not under the root as on the other screens. That
    // makes it the frame's first child, the one that scales in.
    kit::PanelParts window = ScreenWindow(frame, "LanTeams", {760, 500});
    RectTransform& c = *window.content;
    auto& panel = root.Object().AddComponent<lobby::LANTeamSelectionPanel>();
    panel.onlineTeamPanels.emplace_back(frame.Object());

    // Held at the top and shortened by 32 + spaceM, the columns leave the bottom strip to the
    // start message.
    RectTransform& teams = kit::Place(kit::Node(c, "Teams"), {0, 0}, {1, 1}, {0.5f, 1}, {}, {0, -(32 + t.spaceM)});
    // Red takes the left half of the area and blue the right; both anchors meet at 0.5.
    panel.contentRed = &TeamColumn(teams, "Red", "LanTeamRed", t.danger, {0, 0}, {0.5f, 1});
    panel.contentBlue = &TeamColumn(teams, "Blue", "LanTeamBlue", Color::Hex(0x3a7bd5), {0.5f, 0}, {1, 1});
    RectTransform& message = kit::Place(kit::Node(c, "GameStarting"), {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 32});
    engine::Text& starting =
        kit::Label(message, "", t.bodySize, t.accent, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    starting.raycastTarget = false;
    // Here the message's object is closed, not just empty as in the waiting room, so showing it
    // takes opening the object as well as setting the text.
    message.Object().SetActive(false);
    panel.gameStartingText = &starting;

    // The row template of a team member.
    RectTransform& row = kit::Node(root, "TeamPlayer");
    kit::Size(row, -1, t.rowHeight);
    kit::AddImage(row.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    RectTransform& name = kit::Place(kit::Node(row, "Name"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * t.spaceM, 0});
    engine::Text& nameText = kit::Label(name, "", t.bodySize, t.text, engine::TextAnchor::MiddleLeft);
    nameText.raycastTarget = false;
    row.Object().AddComponent<lobby::TeamplayerPrefab>().playerNameText = &nameText;
    row.Object().SetActive(false);
    panel.teamPlayerPrefab = &row.Object();

    if (ui.registry) {
        ui.registry->lan_TeamSelectionPanel = &panel;
        ui.registry->allPanelsReferences.emplace_back(root.Object());
    }
}

void BuildJoinPopup(menu::MenuUi& ui) {
    // The popup hangs under a root of its own, which the caller does not test. Without that root
    // the popup is left out, while the two screens are still built.
    if (!ui.popupsRoot) return;
    const kit::UiTheme& t = kit::UiTheme::Current();
    content::menu::parts::Window w = DimmedWindow(*ui.popupsRoot, "LANJoinPopupPanel", "LanInvitations", {560, 440});
    auto& popup = w.root->Object().AddComponent<lobby::LANJoinPopupPanel>();
    RectTransform& c = *w.panel.content;
    // The list keeps to the top and gives up the close button's height and one spaceM at the
    // bottom.
    RectTransform& rows =
        kit::Place(kit::Node(c, "Requests"), {0, 0}, {1, 1}, {0.5f, 1}, {}, {0, -(t.buttonHeight + t.spaceM)});
    popup.content = &kit::List(rows).content->Object().GetTransform();
    // The row template of an invitation.
    RectTransform& row = kit::Node(*w.root, "InvitedFriend");
    kit::Size(row, -1, t.rowHeight);
    kit::AddImage(row.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    row.Object().SetActive(false);
    popup.InvitedFriendPrefab = &row.Object();
    kit::ButtonParts close = TermButton(c, "CloseButton", "LanClose", kit::ButtonStyle::Secondary, kit::Icon::Close);
    Placed(close, {0.5f, 0}, {0.5f, 0}, {}, {220, t.buttonHeight});
    close.button->onClick.Add(&popup, &lobby::LANJoinPopupPanel::OnBakeButtonPressed);
}

}  // namespace

void BuildLanWaitingRoom(menu::MenuUi& ui) {
    // The two screens need this root; without it the join popup is not built either, even if its
    // own root exists.
    if (!ui.screensRoot) return;
    RegisterLobbyPictures();
    BuildPlayerList(ui);
    BuildTeamSelection(ui);
    BuildJoinPopup(ui);
}

}  // namespace content::lobbyscene
