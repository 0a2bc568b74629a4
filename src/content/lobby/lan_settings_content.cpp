// The LAN host's two set-up screens: the game-mode choice (three mode cards and the chosen mode's
// description) and the settings of the game (maze with its plan, round time, auto fire and the
// game's name), whose create button starts hosting. Also the mode pictures and the maze plans
// the LAN screens show.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/lobby/lan_screen_parts.h"
#include "content/lobby/lobby_scene.h"
#include "content/mazes/maze_description.h"
#include "content/mazes/mazes.h"
#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/render/texture.h"
#include "game/foundation/ui/atlas.h"
#include "game/lobby/lan_panels.h"
#include "game/lobby/ui_manager.h"

namespace content::lobbyscene {

using namespace content::menu::parts;
using content::menu::TermLabel;
using engine::Color;
using engine::SceneObject;

namespace {

// Three cards of 260 and the two gaps between them need 780 + 2 * spaceL of the window's 900, so a
// fourth card would not fit at this width.
constexpr float kPanelWidth = 900;
constexpr float kPanelHeight = 560;
constexpr float kModeCardWidth = 260;
constexpr float kModeCardHeight = 230;
constexpr float kPlanSize = 260;

// What one mode card is built from. The name is more than a label for the object: the card's click
// passes it to the panel as the chosen mode, so changing it here changes what the panel receives.
struct ModeLook {
    const char* name;  ///< the mode's name, also its card's object name
    const char* term;
    char32_t icon;
    int description;  ///< index of its description lines
};
// The order here is the order of the cards from left to right and of the panel's ModeButtons. The
// description index is stored separately, so reordering the cards does not change which
// description a mode shows.
const ModeLook kModes[] = {
    {"SurvivalMatch", "LanModeSurvival", engine::kit::Icon::Shield, 0},
    {"DeathMatch", "LanModeDeathMatch", engine::kit::Icon::Crosshairs, 1},
    {"HardcoreMode", "LanModeHardcore", engine::kit::Icon::Sword, 2},
};

// Builds the mode choice as a closed screen: one card for each entry of kModes, the description
// box under them and the Next button. The cards and Next act only through methods of the panel
// component, which is therefore added before the listeners that refer to it.
void BuildModeSelect(menu::MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& root = ScreenRoot(ui, "LANModeSelectPanel");
    kit::PanelParts window = ScreenWindow(root, "LanChooseMode", {kPanelWidth, kPanelHeight});
    RectTransform& c = *window.content;
    auto& panel = root.Object().AddComponent<lobby::LANModeSelectPanel>();

    RectTransform& cards = kit::Row(c, "Modes", t.spaceL, engine::TextAnchor::MiddleCenter);
    kit::Place(cards, {0, 1}, {1, 1}, {0.5f, 1}, {0, -t.spaceS}, {0, kModeCardHeight});
    for (const ModeLook& mode : kModes) {
        kit::ButtonParts card = kit::Button(cards, "", kit::ButtonStyle::Secondary);
        card.root->SetName(mode.name);
        Sized(card, kModeCardWidth, kModeCardHeight);
        RectTransform& rt = engine::RectOf(*card.root);
        // The first child is the highlight of the chosen mode.
        RectTransform& ring = kit::Node(rt, "Selected");
        kit::AddImage(ring.Object(), kit::UiSprites::Current().button, t.accent.WithAlpha(0.28f)).raycastTarget = false;
        // The button may already hold parts of its own, so the ring is moved to the front
        // explicitly instead of relying on having been created before the icon and the name.
        ring.GetTransform().SetAsFirstSibling();
        ring.Object().SetActive(false);
        RectTransform& icon =
            kit::Place(kit::Node(rt, "Icon"), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -t.spaceM}, {96, 96});
        kit::Label(icon, kit::IconText(mode.icon), 72, t.accent, engine::TextAnchor::MiddleCenter).raycastTarget =
            false;
        // The name starts 122 below the card's top and is 36 high, so it ends at 158. The line at
        // the foot of the card begins at 230 - spaceL - 32, that is 198 - spaceL, and stays clear
        // of the name while spaceL is at most 40.
        engine::Text& modeName =
            PlacedTermLabel(rt, "Name", mode.term, {0, 1}, {1, 1}, {0.5f, 1}, {0, -122}, {-t.spaceM, 36}, t.headingSize,
                            t.text, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
        // A long name in another language shrinks onto its one line.
        modeName.resizeTextForBestFit = true;
        modeName.resizeTextMinSize = t.bodySize;
        modeName.resizeTextMaxSize = t.headingSize;
        // The name is a plain character pointer, so it is wrapped in a string to compare the
        // letters and not the addresses. This card's bottom line is left empty and handed to the
        // panel, which can then change it; the other cards get a fixed translated line.
        if (std::string(mode.name) == "DeathMatch") {
            RectTransform& caption =
                kit::Place(kit::Node(rt, "AllVsAll"), {0, 0}, {1, 0}, {0.5f, 0}, {0, t.spaceL}, {-t.spaceM, 32});
            engine::Text& allVsAll = kit::Label(caption, "", t.bodySize, t.textMuted, engine::TextAnchor::MiddleCenter,
                                                engine::FontStyle::Bold);
            allVsAll.raycastTarget = false;
            panel.allVsAllText = &allVsAll;
        } else {
            // The term is made from the mode's own term, so SurvivalMatch looks up
            // LanModeSurvivalTag. A new mode added to kModes needs a text under such a term as
            // well.
            PlacedTermLabel(rt, "Tag", std::string(mode.term) + "Tag", {0, 0}, {1, 0}, {0.5f, 0}, {0, t.spaceL},
                            {-t.spaceM, 32}, t.bodySize, t.textMuted, engine::TextAnchor::MiddleCenter);
        }
        // The name and the index are copied into the listener, which runs long after this pass of
        // the loop has ended. A click on the second card calls OnGamemodeShieldImage with
        // DeathMatch and then DescriptionModeWise with 1.
        const std::string name = mode.name;
        const int index = mode.description;
        card.button->onClick.Add(&panel, [&panel, name, index] {
            panel.OnGamemodeShieldImage(name);
            panel.DescriptionModeWise(index);
        });
        // Kept in card order, so index 0 is SurvivalMatch and index 2 is HardcoreMode.
        panel.ModeButtons.emplace_back(card.button);
    }

    // The box starts one spaceL below the cards: their top margin spaceS, their height of 230 and
    // the gap add up to its distance from the top. It follows a change of kModeCardHeight without
    // further edits.
    RectTransform& about = kit::Place(kit::Node(c, "Description"), {0, 1}, {1, 1}, {0.5f, 1},
                                      {0, -(t.spaceS + kModeCardHeight + t.spaceL)}, {-t.spaceL, 96});
    kit::AddImage(about.Object(), kit::UiSprites::Current().row, t.surfaceRaised).raycastTarget = false;
    RectTransform& words = kit::Place(kit::Node(about, "Text"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * t.spaceM, 0});
    engine::Text& description = kit::Label(words, "", t.bodySize, t.text, engine::TextAnchor::MiddleCenter);
    description.raycastTarget = false;
    // The text stays empty until the panel writes to it; a card's click asks for that through
    // DescriptionModeWise.
    panel.descriptionText = &description;

    kit::ButtonParts next = TermButton(c, "NextButton", "LanNext", kit::ButtonStyle::Primary, kit::Icon::ChevronRight);
    Placed(next, {0.5f, 0}, {0.5f, 0}, {}, {260, t.buttonHeight});
    next.button->onClick.Add(&panel, &lobby::LANModeSelectPanel::OnClickNextButton);

    // The registry is optional. When there is one, the panel is entered under its own field, and
    // its root object joins the list of all panels.
    if (ui.registry) {
        ui.registry->lan_ModeSelectPanel = &panel;
        ui.registry->allPanelsReferences.emplace_back(root.Object());
    }
}

/// A labelled row of the settings column.
RectTransform& SettingRow(RectTransform& column, const std::string& name, const std::string& term) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Row(column, name, t.spaceS, engine::TextAnchor::MiddleLeft);
    kit::Size(row, -1, t.fieldHeight);
    RectTransform& label = kit::Node(row, "Label");
    // The fixed label width of 130 makes the values of all the setting rows begin at the same
    // distance from the left, whatever the length of the translated label.
    kit::Size(label, 130, t.fieldHeight);
    TermLabel(label, term, t.bodySize, t.textMuted, engine::TextAnchor::MiddleLeft).raycastTarget = false;
    return row;
}

// A small icon button with a name of its own. The size of 48 by 44 is what the round time row
// uses; the two maze arrows are given 48 by 64 afterwards by Placed.
kit::ButtonParts Arrow(RectTransform& parent, const std::string& name, char32_t icon) {
    kit::ButtonParts b = kit::IconButton(parent, icon, kit::ButtonStyle::Secondary);
    b.root->SetName(name);
    Sized(b, 48, 44);
    return b;
}

// Builds the game settings as a closed screen in two parts, the maze block on the left and a
// column of four setting rows on the right. Values that change are handed to the panel as pointers
// to their labels, images and controls, and start empty where they are texts.
void BuildGameDataSet(menu::MenuUi& ui) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& root = ScreenRoot(ui, "LANGameDataSetPanel");
    kit::PanelParts window = ScreenWindow(root, "LanGameSettings", {kPanelWidth, kPanelHeight});
    RectTransform& c = *window.content;
    auto& panel = root.Object().AddComponent<lobby::LANGameDataSetPanel>();

    // Left: the maze's plan between its two arrows, its name below.
    RectTransform& maze =
        kit::Place(kit::Node(c, "Maze"), {0, 1}, {0, 1}, {0, 1}, {}, {kPlanSize + 120, kPlanSize + 64});
    // The maze block is 380 wide and 324 high. The plan of 260 at its top centre leaves 60 on
    // either side, enough for an arrow of 48 and a gap of 12. Of the 64 below the plan the name
    // takes 40, so its bottom margin spaceM may be at most 24 before the two overlap.
    RectTransform& plan =
        kit::Place(kit::Node(maze, "MapImage"), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {kPlanSize, kPlanSize});
    engine::Image& planImage = plan.Object().AddComponent<engine::Image>();
    planImage.preserveAspect = true;
    planImage.raycastTarget = false;
    panel.SelectedMapImage = &planImage;
    kit::ButtonParts before = Arrow(maze, "MapPrevious", 0xF141);
    // The arrow hangs from the block's top edge, lowered by half the plan's size, 130. That
    // centres it on the plan; the middle of the whole block would be at 162, because the block
    // also holds the name.
    Placed(before, {0, 1}, {0, 0.5f}, {0, -kPlanSize / 2}, {48, 64});
    // Both arrows use the same method with a step of -1 or 1, so the panel alone keeps the current
    // maze and decides what follows at either end.
    before.button->onClick.Add(&panel, [&panel] { panel.PlusMapNumber(-1); });
    kit::ButtonParts after = Arrow(maze, "MapNext", kit::Icon::ChevronRight);
    Placed(after, {1, 1}, {1, 0.5f}, {0, -kPlanSize / 2}, {48, 64});
    after.button->onClick.Add(&panel, [&panel] { panel.PlusMapNumber(1); });
    RectTransform& caption = kit::Place(kit::Node(maze, "MapName"), {0, 0}, {1, 0}, {0.5f, 0}, {0, t.spaceM}, {0, 40});
    engine::Text& mapName =
        kit::Label(caption, "", t.headingSize, t.accent, engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
    mapName.raycastTarget = false;
    panel.MapNameText = &mapName;

    // Right: the game's name, the mode, the round time and auto fire.
    RectTransform& column = kit::Column(c, "Settings", t.spaceM, engine::TextAnchor::UpperLeft);
    // The column takes the width that the maze block and a gap of spaceXL leave over. Its height
    // counts four rows and the three gaps between them, so adding a row means changing both
    // numbers.
    kit::Place(column, {0, 1}, {1, 1}, {1, 1}, {}, {-(kPlanSize + 120 + t.spaceXL), 4 * t.fieldHeight + 3 * t.spaceM});
    RectTransform& nameRow = SettingRow(column, "GameName", "LanGameName");
    RectTransform& nameBox = kit::Node(nameRow, "Value");
    kit::Size(nameBox, 260, t.fieldHeight);
    engine::Text& hostName =
        kit::Label(nameBox, "", t.bodySize, t.text, engine::TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    hostName.raycastTarget = false;
    panel.hostname = &hostName;

    RectTransform& modeRow = SettingRow(column, "Mode", "LanMode");
    RectTransform& modeIcon = kit::Node(modeRow, "ModeImage");
    kit::Size(modeIcon, 40, 40);
    engine::Image& modeImage = modeIcon.Object().AddComponent<engine::Image>();
    modeImage.preserveAspect = true;
    modeImage.raycastTarget = false;
    panel.ModeImage = &modeImage;
    RectTransform& modeName = kit::Node(modeRow, "ModeName");
    kit::Size(modeName, 210, t.fieldHeight);
    engine::Text& modeText = kit::Label(modeName, "", t.bodySize, t.text, engine::TextAnchor::MiddleLeft);
    modeText.raycastTarget = false;
    panel.SelectedModeText = &modeText;

    // The widest row: the label 130, two arrows of 48, the slider 80 and the value 84 come to 390,
    // plus four gaps of spaceS. Widening one part must leave the sum within the column.
    RectTransform& timeRow = SettingRow(column, "RoundTime", "LanRoundTime");
    kit::ButtonParts less = Arrow(timeRow, "RoundTimeDown", 0xF141);
    // The text passed names the setting to change and is the same for both arrows; the direction
    // lies in which of the two panel methods is called.
    less.button->onClick.Add(&panel, [&panel] { panel.OnPreviousButtonClicked("roundtime"); });
    kit::SliderParts slider = kit::Slider(timeRow, 5, 10, 5);
    slider.root->SetName("RoundTimeSlider");
    kit::Size(engine::RectOf(*slider.root), 80, t.toggleSize);
    slider.slider->interactable = false;  // moved by the arrows
    panel.roundTimeSlider = slider.slider;
    kit::ButtonParts more = Arrow(timeRow, "RoundTimeUp", kit::Icon::ChevronRight);
    more.button->onClick.Add(&panel, [&panel] { panel.OnNextButtonClicked("roundtime"); });
    RectTransform& timeBox = kit::Node(timeRow, "RoundTimeValue");
    kit::Size(timeBox, 84, t.fieldHeight);
    engine::Text& timeText =
        kit::Label(timeBox, "", t.bodySize, t.accent, engine::TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    timeText.raycastTarget = false;
    panel.roundTimeText = &timeText;

    RectTransform& fireRow = SettingRow(column, "AutoFire", "LanAutoFire");
    // The toggle's own caption is empty because the row already carries the translated label.
    kit::ToggleParts fire = kit::Toggle(fireRow, "", true);
    fire.root->SetName("AutoFireToggle");
    panel.autoFireToggle = fire.toggle;

    kit::ButtonParts create = TermButton(c, "CreateButton", "LanCreate", kit::ButtonStyle::Primary, kit::Icon::Play);
    Placed(create, {1, 0}, {1, 0}, {}, {260, t.buttonHeight});
    create.button->onClick.Add(&panel, &lobby::LANGameDataSetPanel::OnCreateButtonClicked);

    if (ui.registry) {
        ui.registry->lan_GameDataSetPanel = &panel;
        ui.registry->allPanelsReferences.emplace_back(root.Object());
    }
}

}  // namespace

void BuildLanModeAndSettings(menu::MenuUi& ui) {
    // ScreenRoot uses the screens root without testing it, so this test protects both builders
    // below.
    if (!ui.screensRoot) return;
    // The pictures are registered before either screen exists. BuildLanWaitingRoom makes the same
    // call, so neither function relies on the other having run first.
    RegisterLobbyPictures();
    BuildModeSelect(ui);
    BuildGameDataSet(ui);
}

}  // namespace content::lobbyscene
