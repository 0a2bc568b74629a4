/*
 * Builds both ends of the event wiring, so that a test can connect them and inspect the
 * subscriptions. The constructor sets up the layers and the game mode; the test then makes
 * screens, controller, camera manager and players in the order it wants to examine, because late
 * managers are a case of their own. MakePlayer extends an avatar from the hub fixture and by
 * default detaches its event register, which leaves the moment of registration to the test. The
 * returned structs only point at objects that live in the scene, so their pointers end with those
 * objects.
 */
#pragma once
// A match for the wiring tests: the avatars of the hub tests with the further parts the event
// registers connect (weapon slots and input, animation, bone colliders, view manager, camera rigs,
// detector, highlighter, minimap items), and the managers and screens on the other side (game-mode
// manager, match controller, camera manager, the menu shell with its HUD).

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/foundation/constants.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/hud/match_panels.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/mini_map.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/match/event_register.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/local_player_event_register.h"
#include "game/match/team_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_manager.h"
#include "game/player/hub_fixture.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_detector.h"
#include "game/player/player_markers.h"
#include "game/player/player_view_manager.h"
#include "game/player/ragdoll_controller.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapons_input_trigger.h"

namespace wiringtest {

using hubtest::Avatar;
using hubtest::Kind;
using player::PlayerManager;

/// An avatar with every part the registers wire.
struct Player : Avatar {
    // Remains usable after MakePlayer has cleared the hub's own reference, and is then the only
    // way for a test to register or unregister this player.
    match::EventRegister* events = nullptr;
    weapons::WeaponManager* weapons = nullptr;
    weapons::weaponselector* slots = nullptr;
    weapons::WeaponsInputTrigger* input = nullptr;
    player::PlayerAnimationController* animation = nullptr;
    player::PlayerBoneColliderManager* bones = nullptr;
    player::PlayerViewManager* views = nullptr;
    player::CameraController* fpsRig = nullptr;
    player::CameraController* tpsRig = nullptr;
    // Bots may lose this part during a test; once it is destroyed the pointer must not be
    // followed.
    player::PlayerDetector* detector = nullptr;
    hud::MiniMapItem* icon = nullptr;
    hud::MinimapsItemsController* items = nullptr;
};

/// The menu shell with the HUD objects the registers reach through it.
struct Screens {
    // Root of the shell. The HUD, respawn screen, scoreboard and settings are all reached from
    // here, so the links set in MakeScreens matter as much as the objects.
    frontend::MainMenuManager* menu = nullptr;
    hud::InGamePlayUi* hud = nullptr;
    // The feed on the HUD. The respawn screen has a second panel of the same type, `respawnFeed`,
    // and each gets its own subscription to a death.
    hud::DeadInformationPanel* hudFeed = nullptr;
    hud::RespawningUIPanel* respawnPanel = nullptr;
    hud::GunStatusShower* gunStatus = nullptr;
    hud::InGameRespawn* respawnScreen = nullptr;
    hud::DeadInformationPanel* respawnFeed = nullptr;
    hud::ScoreboardPanel* scoreboard = nullptr;
    frontend::SettingScript* settings = nullptr;
};

// Adds the wiring parts to the hub tests' avatars. No screen or camera manager is made
// automatically, so a test can leave one out or bring it in late.
class WiringTest : public hubtest::HubTest {
protected:
    // Runs before each test body, so layers and a game mode exist before the first avatar is made.
    // A test that needs another mode changes `modes->gameMode` before it registers a player.
    WiringTest() {
        foundation::Constants::DefineGameLayers();
        modes = &engine::SceneObject::Create("GameModeManager").AddComponent<match::GameModeManager>();
        modes->gameMode = match::GameMode::DeathMatch;
    }

    /// An avatar of `kind`. With `manual` the hub does not register it: the test does.
    Player MakePlayer(Kind kind, int id, bool manual = true) {
        Player p;
        // Assigns only the Avatar part of the Player; the further pointers stay null until they
        // are filled below.
        static_cast<Avatar&>(p) = MakeAvatar(kind, id);
        PlayerManager& hub = *p.hub;
        engine::SceneObject& root = *p.root;
        // Must be read before `manual` clears the hub's reference at the end, or the test would
        // have no register to call.
        p.events = hub.eventRegister.Get();
        p.events->playerManager = &hub;
        p.weapons = hub.weaponManager.Get();
        p.slots = &root.AddComponent<weapons::weaponselector>();
        // Every new part is stored twice: in `p` for the test's checks, and in the hub or its
        // weapon manager, where the wiring looks it up. A part missing from the second place would
        // get no subscription.
        p.weapons->weaponselector = p.slots;
        p.input = &root.AddComponent<weapons::WeaponsInputTrigger>();
        hub.inputTrigger = p.input;
        p.animation = &root.AddComponent<player::PlayerAnimationController>();
        hub.animationController = p.animation;
        p.bones = &root.AddComponent<player::PlayerBoneColliderManager>();
        hub.playerBoneColliderManager = p.bones;
        p.views = &root.AddComponent<player::PlayerViewManager>();
        p.views->playerManager = &hub;
        hub.playerViewManager = p.views;
        // Both rigs are children of the hub's object, so destroying the player takes them along.
        p.fpsRig = &Rig(hub, "FpsRig");
        p.tpsRig = &Rig(hub, "TpsRig");
        hub.fpsCamera = p.fpsRig;
        hub.thirdPersonCamera = p.tpsRig;
        hub.playerHighlighter = &root.AddComponent<player::PlayerHighlighter>();
        p.detector = &root.AddComponent<player::PlayerDetector>();
        hub.playerDetector = p.detector;
        // The avatar already carries this icon, so it is only looked up and not added again.
        p.icon = hub.miniMapItem.Get();
        p.items =
            &engine::SceneObject::Create("Items", &root.GetTransform()).AddComponent<hud::MinimapsItemsController>();
        hub.minimapsItemsController = p.items;
        // Marks the weapons of bots only; the other kinds keep the default.
        if (kind == Kind::Bot) p.weapons->SetIsAI(true);
        // Without its register the hub can't wire the player at 0.5 s, so a test's own
        // RegisterEvent call isn't doubled by a second one.
        if (manual) hub.eventRegister = nullptr;
        return p;
    }

    // Puts the camera on the same object as its controller and links it at once, so a rig is never
    // returned without a camera.
    player::CameraController& Rig(PlayerManager& hub, const char* name) {
        auto& object = engine::SceneObject::Create(name, &hub.GetTransform());
        auto& rig = object.AddComponent<player::CameraController>();
        rig.playerCamera = &object.AddComponent<engine::Camera>();
        return rig;
    }

    // Creates the objects first and links them afterwards. Call it before registering a player
    // whose wiring should include the HUD, and only once per test, as each call builds another
    // complete shell.
    Screens MakeScreens() {
        Screens s;
        auto& shell = engine::SceneObject::Create("MainMenuManager");
        s.menu = &shell.AddComponent<frontend::MainMenuManager>();
        auto& hudObject = engine::SceneObject::Create("InGamePlayUi", &shell.GetTransform());
        s.hud = &hudObject.AddComponent<hud::InGamePlayUi>();
        s.hudFeed =
            &engine::SceneObject::Create("Feed", &hudObject.GetTransform()).AddComponent<hud::DeadInformationPanel>();
        s.respawnPanel = &engine::SceneObject::Create("RespawnPanel", &hudObject.GetTransform())
                              .AddComponent<hud::RespawningUIPanel>();
        s.gunStatus =
            &engine::SceneObject::Create("GunStatus", &hudObject.GetTransform()).AddComponent<hud::GunStatusShower>();
        // The HUD passes on its panels through these fields; being a child object alone doesn't
        // connect a panel.
        s.hud->deadInformationPanel = s.hudFeed;
        s.hud->respawningUiPanel = s.respawnPanel;
        s.hud->gunStatus = s.gunStatus;
        auto& respawnObject = engine::SceneObject::Create("InGameRespawn", &shell.GetTransform());
        s.respawnScreen = &respawnObject.AddComponent<hud::InGameRespawn>();
        s.respawnFeed = &engine::SceneObject::Create("Feed", &respawnObject.GetTransform())
                             .AddComponent<hud::DeadInformationPanel>();
        // Links the second feed to the respawn screen, apart from the one on the HUD.
        s.respawnScreen->deadInformationPanelRespawn = s.respawnFeed;
        s.scoreboard =
            &engine::SceneObject::Create("Scoreboard", &shell.GetTransform()).AddComponent<hud::ScoreboardPanel>();
        auto& heading =
            engine::SceneObject::Create("Heading", &shell.GetTransform()).AddComponent<frontend::MainmenuHeading>();
        s.settings =
            &engine::SceneObject::Create("Settings", &heading.GetTransform()).AddComponent<frontend::SettingScript>();
        // Settings are two steps from the menu: menu, heading, settings panel. Both links are
        // needed for the register to find them.
        heading.settingsPanel = s.settings;
        // Completes the path from the menu to each screen; before these lines the menu knows none
        // of them.
        s.menu->inGamePlayui = s.hud;
        s.menu->inGameRespawn = s.respawnScreen;
        s.menu->scoreboardPanel = s.scoreboard;
        s.menu->mainMenuHeading = &heading;
        return s;
    }

    // Kept apart from MakePlayer and MakeScreens so that a test decides whether the camera manager
    // exists before registration, arrives during the wait or never comes.
    player::CameraManager& MakeCameraManager() {
        return engine::SceneObject::Create("CameraManager").AddComponent<player::CameraManager>();
    }

    // Set by the constructor and owned by the scene. Tests also compare it with the owners of
    // playerDied, where the game mode has its place between input and HUD.
    match::GameModeManager* modes = nullptr;
};

}  // namespace wiringtest
