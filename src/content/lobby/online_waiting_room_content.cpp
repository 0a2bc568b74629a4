// The online waiting room: the room's mode and maze, its players with their lamps, the master's
// Play and the countdown into the match; and the template of one player row. The clan war room
// shows in it too, with a word on the war in place of the mode and maze.

#include "content/lobby/lobby_scene.h"
#include "content/lobby/online_screen_parts.h"
#include "content/menu/menu_scene.h"
#include "content/menu/popup_shell.h"
#include "engine/ui/localized_text.h"
#include "game/lobby/online_panels.h"
#include "game/lobby/ui_manager.h"

namespace content::lobbyscene {

using namespace online;

namespace {

// Builds the hidden waiting room, one screen that serves two kinds of room. On the left, two
// columns share the same rectangle: roomDetails with the mode and map, and clanWarNote with the
// note and a leave button. The panel holds both objects so that it can swap them. On the right are
// the lamps and the player list, whose rows come from JoinedPlayerPrefab and belong under
// panel.content. The status text, the invite button and Play run along the bottom, and the clicks
// go to methods of the panel.
constexpr float kRowHeight = 48;
// Sets the number of lamp objects, the entries in lightImage and the width of the lamp row
// together.
constexpr int kLamps = 8;
constexpr float kLampSize = 26;

/// One player row: its number, then the name.
engine::SceneObject& PlayerRowTemplate(RectTransform& holder) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Row(holder, "JoinedPlayer", t.spaceS, TextAnchor::MiddleLeft);
    kit::Size(row, -1, kRowHeight);
    kit::AddImage(row.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    // No field of JoinedPlayer is set here, unlike TeamplayerPrefab with its playerNameText, so
    // the labels have to be found through the row. Keep the names and order of the children: Rank
    // first, Name second.
    row.Object().AddComponent<lobby::JoinedPlayer>();
    RectTransform& rank = kit::Node(row, "Rank");
    kit::Size(rank, 56, kRowHeight);
    kit::Label(rank, "", t.bodySize, t.accent, TextAnchor::MiddleCenter, engine::FontStyle::Bold).raycastTarget = false;
    RectTransform& name = kit::Node(row, "Name");
    // With the 56 of the rank this makes 416 plus one gap, inside the 464 that the list's inner
    // box leaves of 480.
    kit::Size(name, 360, kRowHeight);
    kit::Label(name, "", t.bodySize, t.text, TextAnchor::MiddleLeft).raycastTarget = false;
    row.Object().SetActive(false);
    return row.Object();
}

}  // namespace

void BuildOnlineWaitingRoom(menu::MenuUi& ui) {
    if (!ui.registry) return;
    // BuildOnlineModeAndMap makes the same call, so this screen does not depend on that builder
    // having run first.
    RegisterLobbyPictures();
    const kit::UiTheme& t = kit::UiTheme::Current();
    OnlineScreen s = Screen(ui, "OnlinePlayerList", "OnlineWaitingRoom");
    auto& panel = s.root->Object().AddComponent<lobby::OnlinePlayerListPanel>();
    ui.registry->online_playerListPanel = &panel;
    ui.registry->allPanelsReferences.emplace_back(s.root->Object());
    // The panel gets the title's LocalizedText and not its Text, so it can work on the translated
    // term. Without a title the field is left as it was.
    if (s.panel.title) panel.title = s.panel.title->Object().GetComponent<engine::LocalizedText>();
    RectTransform& content = *s.content;

    // Templates wait in a hidden holder.
    RectTransform& templates = kit::Node(*s.root, "Templates");
    templates.Object().SetActive(false);
    panel.JoinedPlayerPrefab = &PlayerRowTemplate(templates);

    // Left: the room's mode and maze.
    const float leftWidth = 340;
    RectTransform& room = kit::Column(content, "Room", t.spaceXS, TextAnchor::UpperLeft);
    // The five items add up to 22 + 44 + 22 + 190 + 36 = 314, which leaves 46 of the 360 for the
    // four gaps.
    kit::Place(room, {0, 1}, {0, 1}, {0, 1}, {}, {leftWidth, 360});
    Caption(room, "ModeCaption", "OnlineMode", leftWidth);
    RectTransform& mode = kit::Row(room, "Mode", t.spaceS, TextAnchor::MiddleLeft);
    kit::Size(mode, leftWidth, 44);
    panel.selectedMode = &Picture(mode, "ModePicture", {40, 40});
    RectTransform& modeName = kit::Node(mode, "ModeName");
    kit::Size(modeName, leftWidth - 48, 44);
    panel.selectedModeText = &kit::Label(modeName, "", t.bodySize, t.text, TextAnchor::MiddleLeft);
    panel.selectedModeText->raycastTarget = false;
    Caption(room, "MapCaption", "OnlineMap", leftWidth);
    panel.selectedMap = &Picture(room, "MapPicture", {leftWidth, 190});
    RectTransform& mapName = kit::Node(room, "MapName");
    kit::Size(mapName, leftWidth, 36);
    panel.selectedMapText =
        &kit::Label(mapName, "", t.headingSize, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    panel.selectedMapText->raycastTarget = false;
    panel.roomDetails = &room.Object();

    // Left, in the clan war room: what the room is for.
    RectTransform& war = kit::Column(content, "ClanWarNote", t.spaceS, TextAnchor::UpperLeft);
    kit::Place(war, {0, 1}, {0, 1}, {0, 1}, {}, {leftWidth, 360});
    Caption(war, "ClanWarCaption", "ClanTabWar", leftWidth);
    RectTransform& about = kit::Node(war, "ClanWarAbout");
    kit::Size(about, leftWidth, 160);
    engine::Text& aboutText = menu::TermLabel(about, "ClanWarRoomNote", t.bodySize, t.text, TextAnchor::UpperLeft);
    // Without wrapping, a long note would run on past its 340 wide box.
    aboutText.horizontalOverflow = engine::Text::HorizontalWrap::Wrap;
    aboutText.raycastTarget = false;
    // The way out of the clan war room, under its note.
    kit::ButtonParts leave = menu::parts::TermButton(war, "ClanWarLeaveButton", "ClanWarRoomLeave",
                                                     kit::ButtonStyle::Secondary, kit::Icon::Close);
    kit::Size(engine::RectOf(*leave.root), 200, t.largeButtonHeight);
    leave.button->onClick.Add(&panel, &lobby::OnlinePlayerListPanel::OnBackButtonClicked);
    // Off from the start while Room stays on, so an ordinary room needs no switch. Shown together,
    // the two would overlap.
    war.Object().SetActive(false);
    panel.clanWarNote = &war.Object();

    // Right: the players and their lamps.
    const float rightWidth = 480;
    RectTransform& players = kit::Place(kit::Node(content, "Players"), {1, 1}, {1, 1}, {1, 1}, {}, {rightWidth, 360});
    menu::parts::PlacedTermLabel(players, "PlayersCaption", "OnlinePlayers", {0, 1}, {0, 1}, {0, 1}, {}, {190, 22},
                                 t.captionSize, t.textMuted);
    RectTransform& lamps = kit::Row(players, "Lamps", t.spaceS, TextAnchor::MiddleRight);
    // With a gap of 8, for example, the row is 8 * 34 = 272 wide; beside the 190 wide caption that
    // leaves 18 of the 480.
    kit::Place(lamps, {1, 1}, {1, 1}, {1, 1}, {}, {kLamps * (kLampSize + t.spaceS), 22});
    for (int i = 0; i < kLamps; ++i) {
        // Object names count from 1 and lightImage from 0: Lamp1 is lightImage[0] and Lamp8 is
        // lightImage[7].
        RectTransform& lamp = kit::Node(lamps, "Lamp" + std::to_string(i + 1));
        kit::Size(lamp, kLampSize - 6, 20);
        auto& image = lamp.Object().AddComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        panel.lightImage.emplace_back(&image);
    }
    // The parent of all the lamps, so the panel can show or hide them in one go.
    panel.colorLight = &lamps.Object();
    // The list fills the rest; the caption row is 22 high, the gap below it 8.
    RectTransform& listBox =
        kit::Place(kit::Node(players, "PlayerListBox"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -15}, {0, -30});
    kit::AddImage(listBox.Object(), kit::UiSprites::Current().row, t.background.WithAlpha(0.6f)).raycastTarget = false;
    RectTransform& inner = kit::Place(kit::Node(listBox, "Inner"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-16, -16});
    kit::ListParts list = kit::List(inner);
    panel.content = &list.content->Object().GetTransform();

    // Bottom: what the room waits for, and Play.
    RectTransform& status =
        kit::Place(kit::Node(content, "Status"), {0, 0}, {0, 0}, {0, 0}, {}, {380, t.largeButtonHeight});
    panel.gameStartingText =
        &kit::Label(status, "", t.headingSize, t.accent, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    panel.gameStartingText->raycastTarget = false;
    kit::ButtonParts play =
        menu::parts::TermButton(content, "PlayButton", "OnlinePlay", kit::ButtonStyle::Primary, kit::Icon::Play);
    menu::parts::Placed(play, {1, 0}, {1, 0}, {}, {240, t.largeButtonHeight});
    play.button->onClick.Add(&panel, &lobby::OnlinePlayerListPanel::OnPlayButtonClicked);
    // The click handler does not need this pointer; it gives the panel a hold on the button
    // itself, as Play is for the master.
    panel.playButton = play.button;
    kit::ButtonParts invite = menu::parts::TermButton(content, "InviteFriendsButton", "InviteButtonLabel",
                                                      kit::ButtonStyle::Secondary, kit::Icon::Friends);
    // Shifted left past Play, whose width of 240 is repeated here, so change both together.
    // Status, invite and Play take 380 + 200 + 240 = 820 plus spaceM, so there is little width to
    // spare in the 900 wide panel.
    menu::parts::Placed(invite, {1, 0}, {1, 0}, {-(240 + t.spaceM), 0}, {200, t.largeButtonHeight});
    invite.button->onClick.Add(&panel, &lobby::OnlinePlayerListPanel::InviteFrinedButtonClick);
    panel.fbFriendsInviteButton = invite.button;
}

}  // namespace content::lobbyscene
