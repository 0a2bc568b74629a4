// The online mode choice and the map and round-time screen of a room to create.

#include "content/lobby/lobby_scene.h"
#include "content/lobby/online_screen_parts.h"
#include "content/menu/menu_scene.h"
#include "engine/ui/selectable.h"
#include "game/lobby/online_panels.h"
#include "game/lobby/ui_manager.h"
#include "game/match/game_mode_manager.h"

namespace content::lobbyscene {

using namespace online;

namespace {

// Builds two hidden lobby screens: one to pick the mode of a room, one to set its map and round
// time. Each builder gets an inactive root from Screen, adds a panel component to it, records the
// panel and the root object in ui.registry, then creates the controls and stores pointers to them
// in the panel. Texts for the chosen mode, map, host and time are created empty, so the panel has
// to fill them. Clicks go straight to panel methods, and nothing is kept here once the builders
// return. Both builders use ui.registry unchecked, so BuildOnlineModeAndMap tests it first.
constexpr char32_t kChevronLeft = 0xF141;
constexpr float kCardWidth = 272;
constexpr float kCardHeight = 190;
constexpr float kCardGap = 18;
constexpr float kActionWidth = 240;

// One row of the table in BuildModeScreen. The mode string does double duty: it names the button's
// object and is the key handed to GetGameModeBy, so renaming it changes both.
struct ModeCard {
    const char* mode;  ///< the scene-object name: the mode's name
    const char* term;  ///< the mode's shown name
    char32_t icon;
    int description;  ///< its description number
};

/// The mode screen: three mode cards, the description of the chosen one and the way on.
void BuildModeScreen(menu::MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    OnlineScreen s = Screen(ui, "OnlineModeSelect", "OnlineChooseMode");
    auto& panel = s.root->Object().AddComponent<lobby::OnlineModeSelectPanel>();
    ui.registry->online_ModeSelectPanel = &panel;
    ui.registry->allPanelsReferences.emplace_back(s.root->Object());
    RectTransform& content = *s.content;

    const ModeCard cards[] = {{"SurvivalMatch", "ModeSurvival", kit::Icon::Heart, 0},
                              {"DeathMatch", "ModeDeathMatch", kit::Icon::Crosshairs, 1},
                              {"HardcoreMode", "ModeHardcore", kit::Icon::Sword, 2}};
    for (int i = 0; i < 3; ++i) {
        const ModeCard& card = cards[i];
        kit::ButtonParts button =
            menu::parts::TermButton(content, card.mode, card.term, kit::ButtonStyle::Secondary, card.icon);
        // Each card moves on by 272 + 18 = 290, so x is 0, 290 and 580. The last card ends at 852,
        // which has to fit inside the 900 wide panel.
        kit::Place(engine::RectOf(*button.root), {0, 1}, {0, 1}, {0, 1}, {i * (kCardWidth + kCardGap), 0},
                   {kCardWidth, kCardHeight});
        if (button.label) button.label->fontSize = t.headingSize;
        // The highlight is the card's first child.
        RectTransform& highlight = kit::Node(engine::RectOf(*button.root), "Highlight");
        // TermButton has already made the button's own parts, so the new node has to be moved
        // ahead of them to become child 0.
        highlight.Object().GetTransform().SetAsFirstSibling();
        kit::AddImage(highlight.Object(), kit::UiSprites::Current().button, t.accent.WithAlpha(0.45f)).raycastTarget =
            false;
        highlight.Object().SetActive(false);
        // The click runs after this function and its cards array are gone, so the lambda takes its
        // own copies and not a reference to card.
        const std::string mode = card.mode;
        const int description = card.description;
        engine::Ref<lobby::OnlineModeSelectPanel> held(&panel);
        // The second card, for example, calls OnGamemodeShieldImage("DeathMatch"),
        // DescriptionModeWise(1), then OnGameModeSelected with what GetGameModeBy returns for
        // "DeathMatch". An empty reference makes the click do nothing.
        button.button->onClick.Add(&panel, [held, mode, description] {
            if (!held) return;
            held->OnGamemodeShieldImage(mode);
            held->DescriptionModeWise(description);
            held->OnGameModeSelected(match::GameModeManager::GetGameModeBy(mode));
        });
        // Filled in card order, so index 0 is SurvivalMatch, 1 is DeathMatch and 2 is
        // HardcoreMode, the same numbers as their descriptions.
        panel.ModeButtons.emplace_back(button.button);
    }

    RectTransform& line =
        kit::Place(kit::Node(content, "AllVsAll"), {0, 1}, {1, 1}, {0.5f, 1}, {0, -(kCardHeight + t.spaceM)}, {0, 34});
    panel.allVsAllText =
        &kit::Label(line, "", t.headingSize, t.accent, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    panel.allVsAllText->raycastTarget = false;
    // The 34 repeats the height of the AllVsAll line above. Change the two together, or the
    // description overlaps that line or drifts away from it.
    RectTransform& words = kit::Place(kit::Node(content, "Description"), {0, 1}, {1, 1}, {0.5f, 1},
                                      {0, -(kCardHeight + t.spaceM + 34 + t.spaceS)}, {0, 150});
    panel.descriptionText = &kit::Label(words, "", t.bodySize, t.text, TextAnchor::UpperCenter);
    panel.descriptionText->raycastTarget = false;

    kit::ButtonParts next = menu::parts::TermButton(content, "NextButton", "OnlineNext", kit::ButtonStyle::Primary,
                                                    kit::Icon::ChevronRight);
    menu::parts::Placed(next, {1, 0}, {1, 0}, {}, {kActionWidth, t.buttonHeight});
    next.button->onClick.Add(&panel, &lobby::OnlineModeSelectPanel::OnClickNextButton);
}

/// A caption over a value, in the map screen's right column.
RectTransform& Field(RectTransform& column, const std::string& name, const std::string& term, float width,
                     float height) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    Caption(column, name + "Caption", term, width);
    // The caption went into the column first, so it sits above this row. The row is returned
    // empty, and callers fill it from left to right.
    RectTransform& row = kit::Row(column, name, t.spaceS, TextAnchor::MiddleLeft);
    kit::Size(row, width, height);
    return row;
}

/// The map screen: the maze with its arrows, the host, the mode, the round time and Create.
void BuildMapScreen(menu::MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    OnlineScreen s = Screen(ui, "OnlineGameDataSet", "OnlineMatchSettings");
    RectTransform& content = *s.content;
    // The panel wakes once its texts and controls are set.
    s.root->Object().SetActive(false);
    auto& panel = s.root->Object().AddComponent<lobby::OnlineGameDataSetPanel>();
    ui.registry->online_GameDataSetPanel = &panel;
    ui.registry->allPanelsReferences.emplace_back(s.root->Object());

    // Left: the maze.
    const float leftWidth = 420;
    RectTransform& maze = kit::Column(content, "Maze", t.spaceS, TextAnchor::UpperCenter);
    kit::Place(maze, {0, 1}, {0, 1}, {0, 1}, {}, {leftWidth, 300});
    RectTransform& frame = kit::Node(maze, "MapFrame");
    kit::Size(frame, leftWidth, 236);
    kit::AddImage(frame.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    RectTransform& pictureBox =
        kit::Place(kit::Node(frame, "MapPicture"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {leftWidth - 16, 220});
    panel.SelectedMapImage = &pictureBox.Object().AddComponent<engine::Image>();
    panel.SelectedMapImage->preserveAspect = true;
    panel.SelectedMapImage->raycastTarget = false;
    RectTransform& arrows = kit::Row(maze, "MapChoice", t.spaceS, TextAnchor::MiddleCenter);
    kit::Size(arrows, leftWidth, t.buttonHeight);
    kit::ButtonParts previous = kit::IconButton(arrows, kChevronLeft);
    previous.root->SetName("PreviousMap");
    menu::parts::Sized(previous, t.buttonHeight, t.buttonHeight);
    // panel is a reference, so the capture refers to the component itself and not to a local that
    // ends with this function. The arrows pass a step of -1 or 1; which map that gives is up to
    // PlusMapNumber.
    previous.button->onClick.Add(&panel, [&panel] { panel.PlusMapNumber(-1); });
    RectTransform& mapName = kit::Node(arrows, "MapName");
    kit::Size(mapName, leftWidth - 2 * (t.buttonHeight + t.spaceS), t.buttonHeight);
    panel.MapNameText =
        &kit::Label(mapName, "", t.headingSize, t.text, TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    panel.MapNameText->raycastTarget = false;
    kit::ButtonParts following = kit::IconButton(arrows, kit::Icon::ChevronRight);
    following.root->SetName("NextMap");
    menu::parts::Sized(following, t.buttonHeight, t.buttonHeight);
    following.button->onClick.Add(&panel, [&panel] { panel.PlusMapNumber(1); });

    // Right: the host, the mode and the round time.
    const float rightWidth = 400;
    RectTransform& facts = kit::Column(content, "Facts", t.spaceXS, TextAnchor::UpperLeft);
    // Hangs from the top right corner, while the maze hangs from the top left. Their widths of 420
    // and 400 need 820 in all, so widening either one eats into the gap between them.
    kit::Place(facts, {1, 1}, {1, 1}, {1, 1}, {}, {rightWidth, 300});
    RectTransform& host = Field(facts, "Host", "OnlineHost", rightWidth, 36);
    RectTransform& hostBox = kit::Node(host, "HostName");
    kit::Size(hostBox, rightWidth, 36);
    panel.hostname = &kit::Label(hostBox, "", t.headingSize, t.text, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    panel.hostname->raycastTarget = false;
    RectTransform& mode = Field(facts, "Mode", "OnlineMode", rightWidth, 44);
    panel.ModeImage = &Picture(mode, "ModePicture", {40, 40});
    RectTransform& modeName = kit::Node(mode, "ModeName");
    kit::Size(modeName, rightWidth - 48, 44);
    panel.SelectedModeText = &kit::Label(modeName, "", t.bodySize, t.text, TextAnchor::MiddleLeft);
    panel.SelectedModeText->raycastTarget = false;
    RectTransform& time = Field(facts, "RoundTime", "OnlineRoundTime", rightWidth, 44);
    kit::ButtonParts less = kit::IconButton(time, kChevronLeft);
    less.root->SetName("RoundTimeDown");
    menu::parts::Sized(less, 44, 44);
    // The string tells the panel which setting to step. The right arrow passes the same
    // "roundtime" to OnNextButtonClicked, so the two must stay alike.
    less.button->onClick.Add(&panel, [&panel] { panel.OnPreviousButtonClicked("roundtime"); });
    kit::SliderParts slider = kit::Slider(time, 5, 10, 5);
    slider.root->SetName("RoundTimeSlider");
    kit::Size(engine::RectOf(*slider.root), 170, t.toggleSize);
    slider.slider->wholeNumbers = true;
    slider.slider->interactable = false;  // moved by the arrows
    panel.roundTimeSlider = slider.slider;
    kit::ButtonParts more = kit::IconButton(time, kit::Icon::ChevronRight);
    more.root->SetName("RoundTimeUp");
    menu::parts::Sized(more, 44, 44);
    more.button->onClick.Add(&panel, [&panel] { panel.OnNextButtonClicked("roundtime"); });
    RectTransform& value = kit::Node(time, "RoundTimeValue");
    // Four items share the row, hence three gaps: 400 - 170 - 88 leaves 142, less three times
    // spaceS, for the value.
    kit::Size(value, rightWidth - 170 - 2 * 44 - 3 * t.spaceS, 44);
    panel.roundTimeText = &kit::Label(value, "", t.bodySize, t.accent, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    panel.roundTimeText->raycastTarget = false;

    kit::ButtonParts create =
        menu::parts::TermButton(content, "CreateButton", "OnlineCreate", kit::ButtonStyle::Primary, kit::Icon::Play);
    menu::parts::Placed(create, {1, 0}, {1, 0}, {}, {kActionWidth, t.largeButtonHeight});
    create.button->onClick.Add(&panel, &lobby::OnlineGameDataSetPanel::OnCreateButtonClicked);
}

}  // namespace

// Leaves ui untouched when there is no registry, since the panels could not be recorded. Both
// screens are left inactive for other code to show.
void BuildOnlineModeAndMap(menu::MenuUi& ui) {
    if (!ui.registry) return;
    // Runs ahead of both builders so that the pictures loaded by path exist before a panel can ask
    // for one.
    RegisterLobbyPictures();
    BuildModeScreen(ui);
    BuildMapScreen(ui);
}

}  // namespace content::lobbyscene
