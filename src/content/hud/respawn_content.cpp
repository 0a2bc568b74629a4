// The respawn countdown with its early-respawn button and the spectator controls, along the
// bottom of the death screen; and the pause menu with its leave warning.

#include "content/hud/match_hud.h"
#include "content/terms.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_controls.h"
#include "game/hud/option_menu_panel.h"
#include "game/hud/respawning_ui_panel.h"

namespace content::matchhud {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
namespace kit = engine::kit;

namespace {

// The one anchor serves as both minimum and maximum, so the rectangle never stretches with its
// parent and `size` is its true size in canvas units. With anchor and pivot {0.5, 0} and `at` {0,
// 124}, the respawn button's bottom edge sits 124 units above the bottom of the screen, centred.
RectTransform& Placed(kit::ButtonParts& parts, const char* name, Vector2 anchor, Vector2 pivot, Vector2 at,
                      Vector2 size) {
    parts.root->SetName(name);
    return kit::Place(*parts.root->GetComponent<RectTransform>(), anchor, anchor, pivot, at, size);
}

/// A full-screen dimmed layer that takes every press below it.
RectTransform& Dim(RectTransform& parent, const char* name) {
    RectTransform& rt = kit::Node(parent, name);
    kit::AddImage(rt.Object(), kit::UiSprites::Current().solid, kit::UiTheme::Current().dim);
    return rt;
}

/// A centred panel of `size` with a title.
kit::PanelParts CentredPanel(RectTransform& parent, const std::string& title, Vector2 size) {
    kit::PanelParts panel = kit::Panel(parent, title);
    // Anchors and pivot all at the middle with no offset: a {360, 320} panel reaches 180 units to
    // each side and 160 up and down, whatever the screen's shape.
    kit::Place(*panel.root->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    return panel;
}

}  // namespace

// Fills the respawn root with three bottom-centred pieces stacked by fixed offsets: spectator row
// at 40, button at 124, countdown plate from 196 to 280. The offsets don't follow the theme, so
// `buttonHeight` has to stay within 72 for the button to clear the plate. `hud.respawn` and
// `hud.respawnRoot` must be set beforehand, as both are dereferenced at once.
void BuildRespawnPanel(MatchHud& hud) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    ::hud::RespawningUIPanel& panel = *hud.respawn;
    RectTransform& root = *hud.respawnRoot;

    // The countdown plate, above the button. The plate, its figures (drawn over it) and its
    // caption are one object that shows and hides with the countdown: a mode without respawn
    // shows none of them.
    RectTransform& plate =
        kit::Place(kit::Node(root, "RespawnCountDown"), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 196}, {220, 84});
    kit::AddImage(plate.Object(), kit::UiSprites::Current().panel, t.surface.WithAlpha(0.8f)).raycastTarget = false;
    engine::Text& time = plate.Object().AddComponent<engine::Text>();
    time.text = "00:16";
    time.fontSize = 40;
    time.color = t.text;
    // The figures keep to the plate's lower edge because the caption takes the 22 units below its
    // top margin.
    time.alignment = TextAnchor::LowerCenter;
    time.fontStyle = engine::FontStyle::Bold;
    time.verticalOverflow = engine::Text::VerticalWrap::Overflow;
    time.raycastTarget = false;
    panel.respawningText = &time;
    // Anchored to both top corners, so the zero width means the plate's full 220 units; only the
    // height of 22 is absolute.
    RectTransform& caption =
        kit::Place(kit::Node(plate, "Caption"), {0, 1}, {1, 1}, {0.5f, 1}, {0, -t.spaceS}, {0, 22});
    content::Localize(kit::Label(caption, "RESPAWN IN", t.captionSize, t.textMuted, TextAnchor::MiddleCenter,
                                 engine::FontStyle::Bold),
                      "HudRespawnIn")
        .raycastTarget = false;
    // The text shares its object with the plate image and is the caption's parent, so this one
    // switch hides all three.
    panel.respawningText->Object().SetActive(false);

    kit::ButtonParts respawn = kit::Button(root, "RESPAWN NOW", kit::ButtonStyle::Primary, kit::Icon::Play);
    content::Localize(*respawn.label, "HudRespawnNow");
    Placed(respawn, "RespawnButton", {0.5f, 0}, {0.5f, 0}, {0, 124}, {240, t.buttonHeight});
    respawn.button->onClick.Add(&panel, &::hud::RespawningUIPanel::RespawnButtonPressed);
    // The button shows with the panel but takes no press at first; the pointer stored next is the
    // panel's handle for enabling it.
    respawn.button->interactable = false;
    panel.respawnButton = respawn.button;

    // Watching the others: previous, camera view, next.
    RectTransform& spectators = kit::Row(root, "SpectatorControls", t.spaceS, TextAnchor::MiddleCenter);
    kit::Place(spectators, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {460, t.buttonHeight});
    kit::ButtonParts prev = kit::Button(spectators, "PREVIOUS", kit::ButtonStyle::Secondary);
    content::Localize(*prev.label, "HudPrevious");
    prev.root->SetName("SpectatePrevious");
    prev.button->onClick.Add(&panel, &::hud::RespawningUIPanel::OnPrevPlayerForSpectatorCameraButtonClicked);
    kit::ButtonParts view = kit::Button(spectators, "VIEW", kit::ButtonStyle::Secondary);
    content::Localize(*view.label, "HudView");
    view.root->SetName("SpectateView");
    view.button->onClick.Add(&panel, &::hud::RespawningUIPanel::OnChangeCameraViewButtonClicked);
    kit::ButtonParts next = kit::Button(spectators, "NEXT", kit::ButtonStyle::Secondary);
    content::Localize(*next.label, "HudNext");
    next.root->SetName("SpectateNext");
    next.button->onClick.Add(&panel, &::hud::RespawningUIPanel::OnNextPlayerForSpectatorCameraButtonClicked);
    panel.spectatorControllers = &spectators.Object();
    // Hidden on its own account: otherwise the row would appear whenever the respawn root is
    // shown.
    spectators.Object().SetActive(false);
}

// Needs only `hud.optionsRoot` to exist, not the finished pause menu, so the death screen and
// scoreboard builders can call it although they run before BuildOptionMenu.
RectTransform& PauseButton(MatchHud& hud, RectTransform& parent, const std::string& name) {
    kit::ButtonParts pause = kit::IconButton(parent, kPauseIcon);
    pause.root->SetName(name);
    pause.root->AddComponent<engine::KeyControl>().controlName = "Back";
    // The handler keeps its own reference to the object, not to `hud`, which is a local of
    // BuildMatchPanels and is gone by the time anyone presses. The reference is tested on each
    // press, so a destroyed menu makes the press do nothing.
    engine::Ref<engine::SceneObject> options(hud.optionsRoot->Object());
    pause.button->onClick.Add(pause.root, [options] {
        if (options) options->SetActive(true);
    });
    return *pause.root->GetComponent<RectTransform>();
}

// Builds two layers under the options root: the paused panel, then the leave warning, added last
// so that it lies over the panel. Every button calls a method of `menu` except Stay, which is
// handled here.
void BuildOptionMenu(MatchHud& hud) {
    const kit::UiTheme& t = kit::UiTheme::Current();
    ::hud::OptionMenuPanel& menu = *hud.options;
    RectTransform& root = *hud.optionsRoot;
    root.Object().AddComponent<engine::CursorFreePanel>();

    Dim(root, "Dim");
    kit::PanelParts panel = CentredPanel(root, "PAUSED", {360, 320});
    content::Localize(*panel.title, "HudPaused");
    RectTransform& buttons = kit::Column(*panel.content, "Buttons", t.spaceS, TextAnchor::MiddleCenter);
    kit::ButtonParts resume = kit::Button(buttons, "CONTINUE", kit::ButtonStyle::Primary, kit::Icon::Play);
    content::Localize(*resume.label, "HudContinue");
    resume.root->SetName("Continue");
    kit::Size(*resume.root->GetComponent<RectTransform>(), 280, t.buttonHeight);
    resume.button->onClick.Add(&menu, &::hud::OptionMenuPanel::OnContinueButtonClicked);
    // The same control name as in PauseButton, so the key that opens the menu also answers for
    // Continue.
    resume.root->AddComponent<engine::KeyControl>().controlName = "Back";
    kit::ButtonParts settings = kit::Button(buttons, "SETTINGS", kit::ButtonStyle::Secondary, kit::Icon::Settings);
    content::Localize(*settings.label, "HudSettings");
    settings.root->SetName("Settings");
    kit::Size(*settings.root->GetComponent<RectTransform>(), 280, t.buttonHeight);
    settings.button->onClick.Add(&menu, &::hud::OptionMenuPanel::OnSettingsButtonClicked);
    kit::ButtonParts exit = kit::Button(buttons, "LEAVE MATCH", kit::ButtonStyle::Danger);
    content::Localize(*exit.label, "HudLeaveMatch");
    exit.root->SetName("LeaveMatch");
    kit::Size(*exit.root->GetComponent<RectTransform>(), 280, t.buttonHeight);
    exit.button->onClick.Add(&menu, &::hud::OptionMenuPanel::OnExitButtonClicked);

    // The warning before leaving a round in play.
    RectTransform& warning = Dim(root, "LeaveWarning");
    kit::PanelParts box = CentredPanel(warning, "LEAVE THE MATCH?", {460, 250});
    content::Localize(*box.title, "HudLeaveMatchTitle");
    RectTransform& words = kit::Place(kit::Node(*box.content, "Message"), {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 64});
    content::Localize(kit::Label(words, "The round is still on: leaving gives up its rewards.", t.bodySize, t.textMuted,
                                 TextAnchor::MiddleCenter),
                      "HudLeaveMatchText");
    RectTransform& choices = kit::Row(*box.content, "Choices", t.spaceM, TextAnchor::MiddleCenter);
    // Stretched along the bottom of the box while the message hangs from its top; the two 160-unit
    // buttons and the gap between them have to fit the 460-unit box.
    kit::Place(choices, {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, t.buttonHeight});
    kit::ButtonParts stay = kit::Button(choices, "STAY", kit::ButtonStyle::Secondary);
    content::Localize(*stay.label, "HudStay");
    stay.root->SetName("Stay");
    kit::Size(*stay.root->GetComponent<RectTransform>(), 160, t.buttonHeight);
    // One reference serves both Stay's handler and `menu.warningPopup`, so both act on the whole
    // layer, dimming included.
    engine::Ref<engine::SceneObject> warningObject(warning.Object());
    // Hides the warning alone, which leaves the pause menu open beneath it.
    stay.button->onClick.Add(stay.root, [warningObject] {
        if (warningObject) warningObject->SetActive(false);
    });
    kit::ButtonParts leave = kit::Button(choices, "LEAVE", kit::ButtonStyle::Danger);
    content::Localize(*leave.label, "HudLeave");
    leave.root->SetName("ConfirmLeave");
    kit::Size(*leave.root->GetComponent<RectTransform>(), 160, t.buttonHeight);
    leave.button->onClick.Add(&menu, &::hud::OptionMenuPanel::OnWarningExitButtonClicked);
    menu.warningPopup = warningObject;
    // The options root is already inactive, but the warning needs its own switch off, or it would
    // cover the menu at the first opening.
    warning.Object().SetActive(false);
}

}  // namespace content::matchhud
