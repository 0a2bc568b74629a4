#pragma once
// The arena of the weapon-input tests: the hub arena's avatars, the game's layers, the local
// player made local at once, and controls that a key drives as a player's key would.

#include <string>

#include "../player/hub_fixture.h"
#include "engine/input/input.h"
#include "engine/ui/virtual_controls.h"
#include "game/foundation/constants.h"
#include "game/weapons/weapons_input_trigger.h"

namespace inputtest {

using hubtest::Avatar;
using hubtest::Kind;

class InputTest : public hubtest::HubTest {
protected:
    InputTest() { foundation::Constants::DefineGameLayers(); }

    /// This device's player with a weapons input trigger, started and made local at once (the
    /// hub's own start-up would take seconds and a match controller).
    Avatar MakeLocalPlayer(int id = 8) {
        Avatar a = MakeAvatar(Kind::OfflinePlayer, id);
        auto& trigger = a.root->AddComponent<weapons::WeaponsInputTrigger>();
        trigger.playerManager = a.hub;
        a.hub->inputTrigger = &trigger;
        Run(0.15f);
        a.hub->SetLocalStatus(true, false);
        return a;
    }

    /// An on-screen button of that control name, bound to `key`.
    engine::VirtualButton& Control(const std::string& name, const std::string& key) {
        auto& button = engine::SceneObject::Create(name).AddComponent<engine::VirtualButton>();
        button.buttonName = name;
        engine::Input::Bindings().push_back({name, key, ""});
        return button;
    }

    static void KeyDown(const std::string& key) { engine::Input::Push({engine::InputEvent::KeyDown, key}); }
    static void KeyUp(const std::string& key) { engine::Input::Push({engine::InputEvent::KeyUp, key}); }
    /// One frame with the key pressed at its start.
    void Press(const std::string& key) {
        KeyDown(key);
        Frame(kStep);
    }
    void Tap(const std::string& key) {
        KeyDown(key);
        KeyUp(key);
        Frame(kStep);
    }
};

}  // namespace inputtest
