/*
 * Wires a menu hub, the in-match panel, the respawn panel and the option menu together before each
 * test, so that a test can set up a match, step time and read what the HUD shows. The links run
 * downwards: the hub points to the in-match panel, which points to the other two. A match
 * controller doesn't exist until Controller is first called, so a test can also look at the HUD
 * without a match. Time moves only through frames, which Run issues in fixed steps.
 */
#pragma once
// A bare match HUD on a device: the menu hub with the in-match panel, its respawn panel and its
// pause menu, each with just the texts, bars and buttons the tests read, laid on one screen.

#include <functional>
#include <string>
#include <vector>

#include "../../engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/option_menu_panel.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/match/game_manager.h"

namespace hudtest {

using engine::SceneObject;

class HudTest : public enginetest::DeviceTest {
protected:
    static constexpr float kStep = 1.f / 30;
    // Both teams get this many point images.
    static constexpr int kPoints = 15;

    HudTest() {
        screenRoot = engine::kit::Screen("Screen").root;

        auto& menuObject = SceneObject::Create("MainMenuManager");
        menu = &menuObject.AddComponent<frontend::MainMenuManager>();

        auto& playObject = Child(*screenRoot, "InGamePlayUi");
        // Each panel is switched off before its component is added, so that it isn't activated
        // while its fields are still empty.
        playObject.SetActive(false);
        hud = &playObject.AddComponent<hud::InGamePlayUi>();
        playObject.AddComponent<engine::CanvasGroup>();
        hud->dMRoundCountDowntext = &AddText(playObject, "RoundClock");
        hud->tMRoundCountDowntext = &AddText(playObject, "TeamRoundClock");
        hud->notificationText = &AddText(playObject, "Notification");
        hud->killCountText = &AddText(playObject, "Kills");
        hud->healthFill = &Rect(playObject, "Health");
        hud->armourFill = &Rect(playObject, "Armour");
        // Both bars start 100 wide, which gives the tests a known width to compare with.
        hud->healthFill->sizeDelta = {100, 9};
        hud->armourFill->sizeDelta = {100, 9};
        for (int i = 0; i < kPoints; ++i) {
            hud->redTeamPoints.emplace_back(&AddImage(playObject, "Red"));
            hud->blueTeamPoints.emplace_back(&AddImage(playObject, "Blue"));
        }
        hud->teamCardStore = &Child(playObject, "TeamCards").AddComponent<engine::Canvas>();
        hud->redTeamPoint = &AddText(playObject, "RedCards");
        hud->blueTeamPoint = &AddText(playObject, "BlueCards");
        hud->turnOnRoundTimeText = true;
        menu->inGamePlayui = hud;

        auto& respawnObject = Child(*screenRoot, "RespawnPanel");
        respawnObject.SetActive(false);
        respawn = &respawnObject.AddComponent<hud::RespawningUIPanel>();
        respawn->respawningText = &AddText(respawnObject, "RespawnTime");
        // The countdown text has its own switch, so opening the respawn panel doesn't show it by
        // itself.
        respawn->respawningText->Object().SetActive(false);
        auto& button = Child(respawnObject, "RespawnButton");
        AddImageOn(button);
        respawn->respawnButton = &button.AddComponent<engine::Button>();
        respawn->spectatorControllers = &Child(respawnObject, "Spectators");
        hud->respawningUiPanel = respawn;

        auto& optionsObject = Child(*screenRoot, "OptionMenuPanel");
        optionsObject.SetActive(false);
        options = &optionsObject.AddComponent<hud::OptionMenuPanel>();
        options->warningPopup = &Child(optionsObject, "Warning");
        hud->optionMenuPanel = options;

        // The handler counts into this fixture through a captured pointer, so it mustn't be called
        // once the fixture is gone.
        menu->SetBackButtonPressEvent([this] { ++backActions; }, true);
        Frame(kStep);
    }

    /// A match controller whose round has `seconds` left.
    match::GameManager& Controller(int seconds) {
        // The first call creates the controller and later ones reuse it, so calling again just
        // moves the round clock.
        if (!controller) {
            auto& object = SceneObject::Create("GameManager");
            controller = &object.AddComponent<match::GameManager>();
        }
        controller->secondsRemainingInRound = seconds;
        return *controller;
    }

    /// Runs `seconds` of game time in steps of kStep.
    void Run(float seconds) {
        // A part of a step is rounded up: 0.05 s runs two frames. The small tolerance absorbs
        // float rounding, so that 0.1 s stays at three steps when their sum lands just under it.
        for (float t = 0; t < seconds - 1e-4f; t += kStep) Frame(kStep);
    }

    // A component counts as shown when its object and all parents are active; null counts as
    // hidden. The component's own enabled flag isn't looked at, so a disabled canvas on an active
    // object still counts.
    static bool Shown(const engine::Component* c) { return c && c->Object().ActiveInHierarchy(); }
    static bool Shown(const SceneObject* o) { return o && o->ActiveInHierarchy(); }

    engine::RectTransform* screenRoot = nullptr;
    frontend::MainMenuManager* menu = nullptr;
    hud::InGamePlayUi* hud = nullptr;
    hud::RespawningUIPanel* respawn = nullptr;
    hud::OptionMenuPanel* options = nullptr;
    // Null until Controller is called.
    match::GameManager* controller = nullptr;
    int backActions = 0;

private:
    static SceneObject& Child(engine::RectTransform& parent, const std::string& name) {
        return engine::kit::Node(parent, name).Object();
    }
    // The parent needs a RectTransform, which objects made through kit::Node have.
    static SceneObject& Child(SceneObject& parent, const std::string& name) {
        return Child(*parent.GetComponent<engine::RectTransform>(), name);
    }
    static engine::RectTransform& Rect(SceneObject& parent, const std::string& name) {
        return *Child(parent, name).GetComponent<engine::RectTransform>();
    }
    static engine::Text& AddText(SceneObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<engine::Text>();
    }
    static engine::Image& AddImage(SceneObject& parent, const std::string& name) {
        return AddImageOn(Child(parent, name));
    }
    // Adds to an existing object, for the button that carries its image on itself.
    static engine::Image& AddImageOn(SceneObject& o) { return o.AddComponent<engine::Image>(); }
};

}  // namespace hudtest
