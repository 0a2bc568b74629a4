// The online team choice: the red and the blue column of the room's players, the side buttons and
// the countdown; and the template of one name row.

#include "content/lobby/lobby_scene.h"
#include "content/lobby/online_screen_parts.h"
#include "content/menu/menu_scene.h"
#include "game/lobby/online_panels.h"
#include "game/lobby/ui_manager.h"

namespace content::lobbyscene {

using namespace online;

namespace {

// Builds the hidden team choice screen: two columns of the same shape made by TeamColumn, a status
// line and a close button. Each column hands back the transform its player rows belong under,
// which the panel stores as contentRed or contentBlue beside the inactive row template. No player
// rows are added here; the panel is given the template and both parents for that. The panel is
// created before the columns because their join buttons bind to it and pass it the name of the
// side.
constexpr float kColumnWidth = 416;
constexpr float kColumnGap = 20;
constexpr float kRowHeight = 44;

engine::SceneObject& TeamRowTemplate(RectTransform& holder) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Node(holder, "TeamplayerPrefab");
    kit::Size(row, -1, kRowHeight);
    kit::AddImage(row.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    auto& prefab = row.Object().AddComponent<lobby::TeamplayerPrefab>();
    // Stretched over the whole row; the negative width takes spaceM off each end.
    RectTransform& name = kit::Place(kit::Node(row, "Name"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * t.spaceM, 0});
    prefab.playerNameText = &kit::Label(name, "", t.bodySize, t.text, TextAnchor::MiddleLeft);
    prefab.playerNameText->raycastTarget = false;
    // The row is off by its own flag as well as its holder's, so leaving the hidden holder is not
    // enough to show it.
    row.Object().SetActive(false);
    return row.Object();
}

/// One side: its name, its players and the button that joins it.
engine::Transform* TeamColumn(RectTransform& content, lobby::OnlineTeamSelectionPanel& panel, const char* team,
                              const char* term, const char* joinTerm, engine::Color colour, int index) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    // Index 0 puts the red column at x 0 and index 1 the blue one at 436, which ends at 852.
    RectTransform& column = kit::Place(kit::Node(content, team), {0, 1}, {0, 1}, {0, 1},
                                       {index * (kColumnWidth + kColumnGap), 0}, {kColumnWidth, 400});
    menu::parts::PlacedTermLabel(column, "Title", term, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 36}, t.headingSize, colour,
                                 TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    // Fills the space between title and join button, with a gap to each. With a 56 high button and
    // gaps of 8, say, the height is 400 - 108 = 292 and the centre moves up by (56 - 36) / 2 = 10,
    // so the box runs from 64 to 356 above the column's foot.
    RectTransform& box =
        kit::Place(kit::Node(column, "Players"), {0, 0}, {1, 1}, {0.5f, 0.5f},
                   {0, (t.buttonHeight + t.spaceS - 36 - t.spaceS) / 2}, {0, -(36 + t.buttonHeight + 2 * t.spaceS)});
    kit::AddImage(box.Object(), kit::UiSprites::Current().row, colour.WithAlpha(0.14f)).raycastTarget = false;
    RectTransform& inner = kit::Place(kit::Node(box, "Inner"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-16, -16});
    kit::ListParts list = kit::List(inner);
    kit::ButtonParts join =
        menu::parts::TermButton(column, "JoinButton", joinTerm, kit::ButtonStyle::Secondary, kit::Icon::Shield);
    kit::Place(engine::RectOf(*join.root), {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, t.buttonHeight});
    // The side sent on a click is the column's object name, "TeamRed" or "TeamBlue", so renaming
    // the object changes what the panel receives.
    const std::string side = team;
    engine::Ref<lobby::OnlineTeamSelectionPanel> held(&panel);
    join.button->onClick.Add(&panel, [held, side] {
        if (held) held->OnSelectButtonClicked(side);
    });
    return &list.content->Object().GetTransform();
}

}  // namespace

void BuildOnlineTeamSelection(menu::MenuUi& ui) {
    if (!ui.registry) return;
    const kit::UiTheme& t = kit::UiTheme::Current();
    OnlineScreen s = Screen(ui, "OnlineTeamSelection", "OnlineTeamChoice");
    auto& panel = s.root->Object().AddComponent<lobby::OnlineTeamSelectionPanel>();
    ui.registry->online_TeamSelectionPanel = &panel;
    ui.registry->allPanelsReferences.emplace_back(s.root->Object());
    // The screen's root is the body; its first child, the window, scales in and out.
    panel.onlineTeamPanels.emplace_back(s.root->Object());

    // Added after Screen has made the window, which keeps the window the root's first child.
    RectTransform& templates = kit::Node(*s.root, "Templates");
    templates.Object().SetActive(false);
    panel.teamPlayerPrefab = &TeamRowTemplate(templates);

    RectTransform& content = *s.content;
    panel.contentRed = TeamColumn(content, panel, "TeamRed", "OnlineTeamRed", "OnlineJoinRed", t.danger, 0);
    panel.contentBlue =
        TeamColumn(content, panel, "TeamBlue", "OnlineTeamBlue", "OnlineJoinBlue", engine::Color::Hex(0x4fb3ff), 1);

    RectTransform& status = kit::Place(kit::Node(content, "Status"), {0, 0}, {0, 0}, {0, 0}, {}, {560, t.buttonHeight});
    panel.gameStartingText =
        &kit::Label(status, "", t.headingSize, t.accent, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    panel.gameStartingText->raycastTarget = false;
    // Starts hidden, so the panel has to activate this object as well as set its text.
    panel.gameStartingText->Object().SetActive(false);
    kit::ButtonParts close = menu::parts::TermButton(content, "CloseButton", "CLOSE", kit::ButtonStyle::Ghost);
    menu::parts::Placed(close, {1, 0}, {1, 0}, {}, {200, t.buttonHeight});
    close.button->onClick.Add(&panel, &lobby::OnlineTeamSelectionPanel::DisableInUi);
}

}  // namespace content::lobbyscene
