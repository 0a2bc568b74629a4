/*
 * Connects a driven player's events to the weapon, camera, HUD and match objects that react to
 * them, and takes the links apart again. RegisterEvent stores the player's input trigger and
 * weapon slots, then runs three groups with `on` true; UnRegisterEvent runs the same groups with
 * `on` false on the stored references. Most links stand in one list that serves both directions,
 * while the game-mode link is written out once for each. Links to the camera manager, the menu
 * shell and the match controller are added by coroutines that first wait for the manager and then
 * call the shared list.
 */
#include "game/match/local_player_event_register.h"

#include "game/economy/player_customization.h"
#include "game/economy/weapon_shop.h"
#include "game/economy/propack_timer.h"
#include "game/foundation/behaviour_extension.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/mini_map.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_manager.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_detector.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"
#include "game/player/player_view_manager.h"
#include "game/player/propack_effector.h"
#include "game/player/top_view_camera_follow.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapon_set.h"
#include "game/weapons/weapons_input_trigger.h"

namespace match {

namespace {
// Looked up afresh at each call, because the instance may appear or go between registration and
// unregistration. Callers keep the pointer only within one function, never across a wait.
GameManager* Controller() { return GameManager::Instance.Get().Get(); }
frontend::MainMenuManager* MenuShell() { return frontend::MainMenuManager::Instance.Get().Get(); }
bool IsHuman(const player::PlayerManager& player) { return !player.IsAI(); }
}  // namespace

void LocalPlayerEventRegister::RegisterEvent(EventRegister& eventRegister) {
    player::PlayerManager* player = eventRegister.playerManager.Get();
    // Assigned even when null, so nothing from an earlier registration remains: a register without
    // a player clears both references, and each group then returns at its own player test.
    inputTrigger = player ? player->inputTrigger.Get() : nullptr;
    weapons::WeaponManager* weapons = player ? player->weaponManager.Get() : nullptr;
    weaponselector = weapons ? weapons->weaponselector.Get() : nullptr;
    // The order of the groups decides the order of the playerDied handlers: group 1 adds the slots
    // and the input, group 2 the game mode at once, group 3 the HUD. Swapping these calls changes
    // which part sees the death first.
    RegisterPlayerScripts(true, eventRegister);
    RegisterManagerEvents(true, eventRegister);
    RegisterUiEvents(true, eventRegister);
}

// Works on the references stored by RegisterEvent instead of reading the player's parts again, so
// the slots and the input trigger are the ones that were wired, even if the player has been given
// others since.
void LocalPlayerEventRegister::UnRegisterEvent(EventRegister& eventRegister) {
    RegisterPlayerScripts(false, eventRegister);
    RegisterManagerEvents(false, eventRegister);
    RegisterUiEvents(false, eventRegister);
}

// --- group 1: the player's own parts -------------------------------------------------------

void LocalPlayerEventRegister::RegisterPlayerScripts(bool on, EventRegister& eventRegister) {
    player::PlayerManager* player = eventRegister.playerManager.Get();
    if (!player) return;
    weapons::weaponselector* slots = weaponselector.Get();
    weapons::WeaponsInputTrigger* input = inputTrigger.Get();
    weapons::WeaponManager* weapons = player->weaponManager.Get();

    Wire(on, &player->playerDied, slots, &weapons::weaponselector::OnPlayerDied);
    // The address of the event is formed only when its owner exists, since naming a member through
    // a null pointer is undefined. The optional owners further down are tested for the same
    // reason.
    Wire(on, weapons ? &weapons->eventAutomaticFire : nullptr, input, &weapons::WeaponsInputTrigger::OnFirePressed);
    Wire(on, &player->playerDied, input, &weapons::WeaponsInputTrigger::OnPlayerDied);
    Wire(on, &player->playerRespawned, slots, &weapons::weaponselector::OnPlayerRespawn);

    // Humans and bots part here. A link that both need belongs above this test; one placed inside
    // the first branch never reaches a bot.
    if (IsHuman(*player)) {
        Wire(on, input ? &input->cycleWeaponEvent : nullptr, slots, &weapons::weaponselector::OnCycleWeaponPressed);
        if (player::playercontroller* movement = player->fpsController.Get())
            Wire(on, &movement->movementInputDetected, player->animationController.Get(),
                 &player::PlayerAnimationController::SendAnimationParametersClientMethod);
        Wire(on, weapons ? &weapons->weaponChanged : nullptr, input, &weapons::WeaponsInputTrigger::StopAimer);
        Wire(on, &player->playerRespawned, player->fpsCamera.Get(), &player::CameraController::OnPlayerRespawn);
        Wire(on, &player->playerRespawned, player->thirdPersonCamera.Get(), &player::CameraController::OnPlayerRespawn);
        // For a human this event has three listeners in this code: the view manager here, the
        // camera manager in CameraManagerSubscriptions and the gun status in RegisterUiEvents. A
        // change to what it carries touches all three.
        Wire(on, slots ? &slots->switchWeaponAbilityChanged : nullptr, player->playerViewManager.Get(),
             &player::PlayerViewManager::OnViewChangeAbilityChanged);
    } else {
        WireMinimapIcons(on, *player);
    }
}

// --- group 2: the match's managers ---------------------------------------------------------

void LocalPlayerEventRegister::RegisterManagerEvents(bool on, EventRegister& eventRegister) {
    // Adding and removing take different paths. Adding may have to wait for a manager and so
    // starts coroutines; removing acts at once on the managers that exist at that moment and
    // passes over the others.
    player::PlayerManager* player = eventRegister.playerManager.Get();
    if (!player) return;
    const bool human = IsHuman(*player);
    // The coroutines get a Ref instead of the plain reference: the register may be destroyed
    // during a wait, and a Ref can still be tested afterwards.
    engine::Ref<EventRegister> self(&eventRegister);
    const engine::SceneObject& owner = eventRegister.Object();
    if (on) {
        if (human) {
            // Wired without a wait, which keeps the game mode between the weapon handlers of group
            // 1 and the HUD of group 3. Behind a wait it could join the event after the HUD.
            Wire(true, &player->playerDied, GameModeManager::Instance.Get().Get(), &GameModeManager::OnLocalPlayerDied);
            foundation::CoroutineHandleExtensions::CancelWithDestroy(RegisterCameraManagerEvents(self, weaponselector),
                                                                     owner);
            foundation::CoroutineHandleExtensions::CancelWithDestroy(RegisterMainmenuManagerEvents(self), owner);
        }
        // Stands outside the human test because bots, too, listen for the end of freeze time and
        // for leaving players. GameManagerSubscriptions sorts out the human-only links itself.
        foundation::CoroutineHandleExtensions::CancelWithDestroy(RegisterGameManagerEvents(self), owner);
        return;
    }
    if (human) {
        Wire(false, &player->playerDied, GameModeManager::Instance.Get().Get(), &GameModeManager::OnLocalPlayerDied);
        if (MenuShell()) MainmenuManagerSubscriptions(false, eventRegister);
        if (player::CameraManager::Existing()) CameraManagerSubscriptions(false, eventRegister, weaponselector.Get());
    }
    if (Controller()) GameManagerSubscriptions(false, eventRegister);
}

// Static, with parameters by value: a coroutine copies its parameters into its own frame, so both
// Refs last through the wait and no `this` is needed meanwhile. A reference parameter could dangle
// after the first suspension.
engine::Sequence LocalPlayerEventRegister::RegisterCameraManagerEvents(engine::Ref<EventRegister> eventRegister,
                                                                       engine::Ref<weapons::weaponselector> slots) {
    co_await engine::Until([] { return player::CameraManager::Existing() != nullptr; });
    // The test has to come after the wait, as the register can vanish during it. Player and
    // manager are then looked up inside the subscriptions, so neither is carried across the wait
    // as a raw pointer.
    if (eventRegister) CameraManagerSubscriptions(true, *eventRegister, slots.Get());
}

engine::Sequence LocalPlayerEventRegister::RegisterMainmenuManagerEvents(engine::Ref<EventRegister> eventRegister) {
    co_await engine::Until([] { return MenuShell() != nullptr; });
    if (eventRegister) MainmenuManagerSubscriptions(true, *eventRegister);
}

engine::Sequence LocalPlayerEventRegister::RegisterGameManagerEvents(engine::Ref<EventRegister> eventRegister) {
    co_await engine::Until([] { return Controller() != nullptr; });
    if (eventRegister) GameManagerSubscriptions(true, *eventRegister);
}

// Links are made or removed only when the player and the camera manager both exist. `slots` is
// passed in because a static method cannot read the stored weaponselector, and it may be null.
void LocalPlayerEventRegister::CameraManagerSubscriptions(bool on, EventRegister& eventRegister,
                                                          weapons::weaponselector* slots) {
    player::PlayerManager* player = eventRegister.playerManager.Get();
    player::CameraManager* cameras = player::CameraManager::Existing();
    if (!player || !cameras) return;
    Wire(on, &player->playerRespawned, cameras, &player::CameraManager::OnLocalPlayerSpawned);
    Wire(on, &player->playerRespawned, cameras->playerCamera2D.Get(), &player::TopViewCameraFollow::OnPlayerRespawn);
    Wire(on, slots ? &slots->switchWeaponAbilityChanged : nullptr, cameras,
         &player::CameraManager::OnCameraModeChangeAbilityChanged);
    player::PropackEffector* propack = player->propackEffector.Get();
    Wire(on, propack ? &propack->landmineVisibilityChanged : nullptr, cameras,
         &player::CameraManager::OnLandmineVisibilityChanged);
}

void LocalPlayerEventRegister::MainmenuManagerSubscriptions(bool on, EventRegister& eventRegister) {
    player::PlayerManager* player = eventRegister.playerManager.Get();
    frontend::MainMenuManager* menu = MenuShell();
    if (!player || !menu) return;
    Wire(on, &player->climbingAction, menu->inGamePlayui.Get(), &hud::InGamePlayUi::EnableFullGamePlayControls);
}

// Serves humans and bots alike: it makes three Wire calls for a bot, four for a human, and five
// for a human when the controller has a minimap.
void LocalPlayerEventRegister::GameManagerSubscriptions(bool on, EventRegister& eventRegister) {
    player::PlayerManager* player = eventRegister.playerManager.Get();
    GameManager* controller = Controller();
    if (!player || !controller) return;
    weapons::WeaponManager* weapons = player->weaponManager.Get();
    if (IsHuman(*player)) {
        Wire(on, &player->playerRespawned, controller, &GameManager::OnLocalPlayerRespawn);
        if (hud::MiniMap* map = controller->minimap.Get())
            Wire(on, &map->minimapSwitched, weapons ? weapons->laserBeam.Get() : nullptr,
                 &weapons::LaserBeam::OnMinimapSwitched);
    }
    Wire(on, &controller->freezeTimePassed, weapons, &weapons::WeaponManager::OnFreezeTimePassed);
    Wire(on, &controller->freezeTimePassed, player, &player::PlayerManager::OnFreezeTimePassed);
    Wire(on, &controller->playerLeft, player->playerDetector.Get(), &player::PlayerDetector::PlayerLeft);
}

// --- group 3: the HUD and the menu screens -------------------------------------------------

void LocalPlayerEventRegister::RegisterUiEvents(bool on, EventRegister& eventRegister) {
    // Bots leave here. Unlike group 2, this group waits for nothing: the HUD links are wired only
    // if the menu shell exists when the call is made.
    player::PlayerManager* player = eventRegister.playerManager.Get();
    if (!player || !IsHuman(*player)) return;
    if (frontend::MainMenuManager* menu = MenuShell()) {
        weapons::WeaponManager* weapons = player->weaponManager.Get();
        hud::InGamePlayUi* hud = menu->inGamePlayui.Get();
        player::PlayerHealth* health = player->playerHealth.Get();
        economy::GunSelectScripts* gunScreen = menu->gunSelectScript.Get();
        weapons::WeaponSetManager* weaponSets = &weapons::WeaponSetManager::Instance();
        player::CameraController* thirdPerson = player->thirdPersonCamera.Get();
        weapons::weaponselector* slots = weaponselector.Get();
        hud::InGameRespawn* respawnScreen = menu->inGameRespawn.Get();

        Wire(on, gunScreen ? &gunScreen->upgradeWeapon : nullptr, weapons, &weapons::WeaponManager::UpgradeWeapon);
        // The HUD and the weapon sets ask for a weapon through the same handler, so a change to
        // OnWeaponRequested reaches both.
        Wire(on, hud ? &hud->nonLauncherWeaponRequested : nullptr, weapons, &weapons::WeaponManager::OnWeaponRequested);
        Wire(on, weaponSets ? &weaponSets->weaponChangeRequest : nullptr, weapons,
             &weapons::WeaponManager::OnWeaponRequested);
        Wire(on, health ? &health->healthValueChanged : nullptr, hud, &hud::InGamePlayUi::ShowHealth);
        Wire(on, health ? &health->kevlarHealthValueChanged : nullptr, hud, &hud::InGamePlayUi::ShowKevlarHealth);
        Wire(on, &player->playerDied, hud, &hud::InGamePlayUi::OnLocalPlayerDied);
        Wire(on, &player->playerRespawned, hud, &hud::InGamePlayUi::OnLocalPlayerSpawned);
        Wire(on, &player->wonRound, hud, &hud::InGamePlayUi::StopRoundTimeCountDown);
        Wire(on, &player->notificationCall, hud, &hud::InGamePlayUi::ShowNotificationBlink);
        Wire(on, &player->playerRespawned, menu->scoreboardPanel.Get(), &hud::ScoreboardPanel::OnLocalPlayerRespawn);
        Wire(on, thirdPerson ? &thirdPerson->deadCameraEffectCompleted : nullptr,
             hud ? hud->respawningUiPanel.Get() : nullptr, &hud::RespawningUIPanel::OnDeadCameraEffectCompleted);
        Wire(on, slots ? &slots->switchWeaponAbilityChanged : nullptr, hud ? hud->gunStatus.Get() : nullptr,
             &hud::GunStatusShower::SwitchWeaponAbilityChanged);
        // Links the HUD and the health part in the other direction: the HUD announces that a med
        // kit was used, while health values travel back through healthValueChanged and
        // kevlarHealthValueChanged above.
        Wire(on, hud ? &hud->medKitUsed : nullptr, health, &player::PlayerHealth::MedKitUsed);
        Wire(on, &menu->weaponAmmoPurchased, weapons, &weapons::WeaponManager::AmmoPurchased);
        Wire(on, &player->onePlayerDied, respawnScreen, &hud::InGameRespawn::DeadEntry);
    }
    // Does not depend on the menu shell, so it also runs when the block above was skipped. It has
    // to stay last, or its early return would cut off whatever follows.
    frontend::StartScreenUIManager* loadingRoot = frontend::StartScreenUIManager::Instance.Get().Get();
    player::PropackEffector* propack = player->propackEffector.Get();
    if (!loadingRoot || !propack) return;
    // Each timer found under the start screen gets two links, so two timers make four. The search
    // is repeated on removal and reaches the timers present at that time.
    for (economy::ProPackTimer* timer : loadingRoot->GetComponentsInChildren<economy::ProPackTimer>(true)) {
        Wire(on, &timer->propackTimerStart, propack, &player::PropackEffector::OnPropackTimerStart);
        Wire(on, &timer->propackTimerStop, propack, &player::PropackEffector::OnPropackTimerStop);
    }
}

}  // namespace match
