// The settings panel: look sensitivity and music volume in steps, the sound, left-hand and
// auto-fire switches, the relay region, the way into the HUD layout editor and the link buttons.

#include <memory>
#include <string>
#include <vector>

#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/ui/virtual_controls.h"
#include "game/economy/mission_screen.h"
#include "game/economy/weapon_shop.h"
#include "game/frontend/game_links.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/settings_panel.h"

namespace content::menu {

using namespace parts;

namespace {

// Every setting row gives its caption this same width, so the controls after it start at one left
// edge.
constexpr float kLabelWidth = 230;

// Starts a settings row: a caption of fixed width first, and the caller then adds its controls to
// the returned row, to the right of the caption. The -1 passed as width goes with the row's height
// alone being set here; the column decides how wide a row is.
RectTransform& SettingRow(RectTransform& column, const std::string& name, const std::string& term) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = kit::Row(column, name, t.spaceS, TextAnchor::MiddleLeft);
    kit::Size(row, -1, t.fieldHeight);
    RectTransform& label = kit::Node(row, "Label");
    kit::Size(label, kLabelWidth, t.fieldHeight);
    TermLabel(label, term, t.bodySize, t.text, TextAnchor::MiddleLeft).raycastTarget = false;
    return row;
}

// Builds a minus button, a bar, a plus button and a value text, and binds both buttons to one
// member function of the panel, called with -1 or 1. The script does the counting and moves the
// bar and text itself, so nothing here changes a value.
void StepRow(RectTransform& column, frontend::SettingScript& panel, const std::string& name, const std::string& term,
             void (frontend::SettingScript::*step)(int)) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = SettingRow(column, name, term);
    kit::ButtonParts less = kit::Button(row, "-", kit::ButtonStyle::Secondary);
    less.root->SetName(name + "Down");
    Sized(less, 48, 44);
    // The lambda holds the panel by reference and the member pointer by copy. The pointer is a
    // parameter of this call and is gone by the time a press arrives, while the panel is the
    // component itself and outlives the call.
    less.button->onClick.Add(&panel, [&panel, step] { (panel.*step)(-1); });
    kit::SliderParts slider = kit::Slider(row, 0, 10, 0);
    slider.root->SetName(name + "Slider");
    kit::Size(engine::RectOf(*slider.root), 220, t.toggleSize);
    // Fractions are allowed on the 0 to 10 scale, so a stored value that falls between two steps
    // can still be shown.
    slider.slider->wholeNumbers = false;
    slider.slider->interactable = false;  // moved by the step buttons
    kit::ButtonParts more = kit::Button(row, "+", kit::ButtonStyle::Secondary);
    more.root->SetName(name + "Up");
    Sized(more, 48, 44);
    more.button->onClick.Add(&panel, [&panel, step] { (panel.*step)(1); });
    RectTransform& value = kit::Node(row, name + "Value");
    kit::Size(value, 90, t.fieldHeight);
    auto& text = kit::Label(value, " 0/10", t.bodySize, t.accent, TextAnchor::MiddleLeft, engine::FontStyle::Bold);
    text.raycastTarget = false;
    text.Object().SetName(name + "Text");
    // The bar and its text are appended together, so one index finds both: 0 for sensitivity and 1
    // for music, in the order the rows are built. Putting a new step row before these would shift
    // the indices.
    panel.SettingSliders.emplace_back(slider.slider);
    panel.sliderValueText.emplace_back(&text);
}

/// A switch with its on and off faces; returns its row.
RectTransform& SwitchRow(RectTransform& column, frontend::SettingScript& panel, const std::string& name,
                         const std::string& term, void (frontend::SettingScript::*press)()) {
    // The button itself is blank. Its look comes from two faces laid over it, and a press only
    // calls the script, which has both images at hand to show the new state.
    const kit::UiTheme& t = kit::UiTheme::Current();
    RectTransform& row = SettingRow(column, name, term);
    kit::ButtonParts button = kit::Button(row, "", kit::ButtonStyle::Ghost);
    button.root->SetName(name + "Switch");
    Sized(button, 110, 40);
    button.button->onClick.Add(&panel, [&panel, press] { (panel.*press)(); });
    // Runs only while this row is being built, so it may capture the locals by reference. Neither
    // the pill nor its label takes presses, which leaves them to the button underneath.
    auto face = [&](const char* faceName, const char* faceTerm, engine::Color colour, engine::Color ink) {
        RectTransform& f = kit::Node(engine::RectOf(*button.root), faceName);
        auto& image = kit::AddImage(f.Object(), kit::UiSprites::Current().pill, colour);
        image.raycastTarget = false;
        TermLabel(f, faceTerm, t.captionSize, ink, TextAnchor::MiddleCenter, engine::FontStyle::Bold).raycastTarget =
            false;
        panel.checkBoxSprites.emplace_back(&image);
    };
    // The on face must come before the off face, because the images go into one flat list. Sound
    // takes entries 0 and 1, left-hand 2 and 3, auto-fire 4 and 5, so switch n has its on face at
    // 2n and its off face at 2n + 1.
    face("On", "SwitchOn", t.accent, t.accentText);
    face("Off", "SwitchOff", t.line, t.textMuted);
    return row;
}

}  // namespace

// Builds the window hidden, fills the script's lists and pointers, and hands the script to the top
// bar at the end. Without a popup layer nothing is built. The order of the row calls matters,
// since the script's lists are filled by position.
void BuildSettingsPanel(MenuUi& ui) {
    if (!ui.popupsRoot) return;
    const kit::UiTheme& t = kit::UiTheme::Current();
    Window w = DimmedWindow(*ui.popupsRoot, "SettingsPanel", "SettingsTitle", {720, 600});
    // The script sits on the window's root: opening it loads the values, closing stores them.
    auto& panel = w.root->Object().AddComponent<frontend::SettingScript>();
    RectTransform& c = *w.panel.content;

    RectTransform& column = kit::Column(c, "Rows", t.spaceS, TextAnchor::UpperLeft);
    // The height is exactly six rows and the five gaps between them. With a field height of 44 and
    // a gap of 8, for instance, that is 264 + 40 = 304. A seventh row needs both factors raised.
    kit::Place(column, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 6 * t.fieldHeight + 5 * t.spaceS});
    StepRow(column, panel, "Sensitivity", "LookSensitivity", &frontend::SettingScript::RotationSensitivitySlider);
    StepRow(column, panel, "Music", "MusicVolume", &frontend::SettingScript::SoundSlider);
    SwitchRow(column, panel, "Sound", "SoundEffects", &frontend::SettingScript::SoundOnOffPressed);
    SwitchRow(column, panel, "LeftHand", "LeftHanded", &frontend::SettingScript::LeftHandModePressed);
    RectTransform& autoFire =
        SwitchRow(column, panel, "AutoFire", "AutoFire", &frontend::SettingScript::AutoFirePressed);
    // The script gets the whole row, caption included, and not just the switch, so auto-fire can
    // be shown or hidden as one piece.
    panel.autoFireToggle = &autoFire.Object();
    RectTransform& region = SettingRow(column, "Region", "ServerRegion");
    // The choices are fixed names that do not go through translation. Their order sets the
    // dropdown's index: 0 for ASIA, 1 for EUROPE, 2 for USA.
    kit::DropdownParts regions = kit::Dropdown(region, {"ASIA", "EUROPE", "USA"});
    regions.root->SetName("RegionChoice");
    kit::Size(engine::RectOf(*regions.root), 300, t.fieldHeight);
    panel.regionSelectDropdown = regions.dropdown;

    // The link buttons, each only when its address is set.
    RectTransform& links = kit::Row(c, "Links", t.spaceS, TextAnchor::MiddleLeft);
    // Anchored to the bottom edge and raised by the height of the button row plus a gap, so the
    // links sit just above the save and layout buttons.
    kit::Place(links, {0, 0}, {1, 0}, {0.5f, 0}, {0, t.buttonHeight + t.spaceM}, {0, 40});
    struct Link {
        const char* name;
        const char* term;
        const char* address;
        void (frontend::SettingScript::*press)();
    };
    for (const Link& l :
         {Link{"AboutUs", "AboutUs", frontend::GameLinks::Maker, &frontend::SettingScript::OnAboutUsButtonClick},
          Link{"Facebook", "FacebookPage", frontend::GameLinks::Facebook,
               &frontend::SettingScript::FacebookButtonClicked},
          Link{"Instagram", "InstagramPage", frontend::GameLinks::Instagram,
               &frontend::SettingScript::InstagramButtonCalled},
          Link{"Website", "GameWebsite", frontend::GameLinks::Website,
               &frontend::SettingScript::GameWebsiteButtonClicked},
          Link{"Videos", "VideoChannel", frontend::GameLinks::VideoChannel,
               &frontend::SettingScript::YoutubeChannelButtonClicked}}) {
        kit::ButtonParts b = TermButton(links, std::string(l.name) + "Link", l.term, kit::ButtonStyle::Ghost);
        Sized(b, 124, 40);
        // Copied out because the entry belongs to a temporary list that ends with the loop, long
        // before anyone presses the button.
        auto press = l.press;
        b.button->onClick.Add(&panel, [&panel, press] { (panel.*press)(); });
        b.root->SetActive(frontend::GameLinks::Has(l.address));
    }

    RectTransform& buttons = kit::Row(c, "Buttons", t.spaceM, TextAnchor::MiddleRight);
    kit::Place(buttons, {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, t.buttonHeight});
    kit::ButtonParts hudLayout =
        TermButton(buttons, "HudLayout", "HudLayout", kit::ButtonStyle::Secondary, kit::Icon::Crosshairs);
    Sized(hudLayout, 240, t.buttonHeight);
    // The handler below hides the panel's object and is tied to other objects of the scene, so it
    // checks this reference before using the panel.
    engine::Ref<frontend::SettingScript> held(&panel);
    // Opened from the menu, the editor has the screen to itself: the dashboard, the weapon or
    // mission screen that shows and the top bar step aside and come back when it closes; left up,
    // a menu screen would cover the editor and its way out. In a match they are hidden already.
    struct Aside {
        bool dashboard = false;
        std::vector<engine::Ref<engine::SceneObject>> screens;
    };
    // Shared between two handlers: the press records what it hid, and the editor's closing reads
    // that and clears it. The flag beside it makes sure the closing handler is added only once,
    // however often the editor is opened.
    auto aside = std::make_shared<Aside>();
    auto listening = std::make_shared<bool>(false);
    hudLayout.button->onClick.Add(&panel, [held, aside, listening] {
        auto* hub = frontend::MainMenuManager::Instance.Get().Get();
        if (!hub || !hub->customHudPanel || !held) return;
        // The editor takes the settings' place: closed, stored and saved, with no step back to
        // the screen they were opened from.
        held->Object().SetActive(false);
        frontend::CustomHUDPanel& editor = *hub->customHudPanel;
        if (!*listening) {
            *listening = true;
            // Added at the first press, when the hub and its editor are known to exist. It looks
            // the hub up again when it runs, because the menu may have gone by then.
            editor.disabled.Add(held.Get(), [aside] {
                auto* menu = frontend::MainMenuManager::Instance.Get().Get();
                // Worked out before the record is cleared, since the heading is restored after
                // that. If nothing was set aside, as in a match, this is false and the heading
                // stays hidden.
                const bool back = aside->dashboard || !aside->screens.empty();
                if (menu && aside->dashboard) menu->EnableInUi();
                for (const engine::Ref<engine::SceneObject>& screen : aside->screens)
                    if (screen) screen->SetActive(true);
                *aside = {};
                if (menu && back && menu->mainMenuHeading) menu->mainMenuHeading->Object().SetActive(true);
            });
        }
        // Only what is visible now is recorded. With the weapon screen open and the dashboard
        // hidden, the record holds one screen and no dashboard, and closing the editor brings back
        // just that screen.
        if (hub->Object().ActiveInHierarchy()) {
            aside->dashboard = true;
            hub->DisableInUi();
        }
        engine::SceneObject* weapons = hub->gunSelectScript ? &hub->gunSelectScript->Object() : nullptr;
        engine::SceneObject* missions = hub->missionPanelUi ? &hub->missionPanelUi->Object() : nullptr;
        for (engine::SceneObject* screen : {weapons, missions})
            if (screen && screen->ActiveInHierarchy()) {
                // Kept as a checked reference, so a screen destroyed while the editor is open is
                // skipped on the way back.
                aside->screens.emplace_back(*screen);
                screen->SetActive(false);
            }
        if ((aside->dashboard || !aside->screens.empty()) && hub->mainMenuHeading)
            hub->mainMenuHeading->Object().SetActive(false);
        // The editor comes up last, once the record is complete, because its closing handler
        // relies on that record.
        editor.Object().SetActive(true);
    });
    kit::ButtonParts save =
        TermButton(buttons, "SettingsSave", "SettingsSave", kit::ButtonStyle::Primary, kit::Icon::Check);
    Sized(save, 180, t.buttonHeight);
    save.button->onClick.Add(&panel, &frontend::SettingScript::SaveButtonPressed);
    // The Back control is given to the save button, so leaving that way takes the same path as
    // pressing Save.
    save.root->AddComponent<engine::KeyControl>().controlName = "Back";

    if (ui.topBar) ui.topBar->settingsPanel = &panel;
}

}  // namespace content::menu
