/*
 * Three scene components that act once a frame: one turns the mouse position into a stick axis,
 * one writes the cursor settings to the screen state, and one turns key presses into calls on a
 * player and on the match. They share no state with each other.
 */
#include "game/foundation/input_components.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/fast_implementations.h"
#include "game/match/game_manager.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_manager.h"
#include "game/weapons/launcher_weapon.h"
#include "game/weapons/weapon_manager.h"

namespace foundation {

void MouseJoystick::Start() {
    // The scene's own value wins, then a camera on the same object, then the main camera; the
    // error is logged only when all three are missing.
    if (!_inputCamera) _inputCamera = GetComponent<engine::Camera>();
    if (!_inputCamera) _inputCamera = engine::Camera::Main();
    if (!_inputCamera) DebugHelper::LogError("MouseJoystick need a Camera reference");
}

void MouseJoystick::Update() {
    // The pointer is read against the main camera's view; without one the stick holds still.
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Vector2 mouse = engine::Input::MousePosition();
    engine::Vector3 viewport = camera->ScreenToViewportPoint({mouse.x, mouse.y, _inputDistanceFromCamera});
    // Viewport 0..1 becomes -1..1: x 0.75 gives 0.5, and a pointer outside the view, say x 1.2,
    // gives 1.4 and is clamped to 1.
    _axis = {FastImplementations::Clamp(viewport.x * 2 - 1, -1.f, 1.f),
             FastImplementations::Clamp(viewport.y * 2 - 1, -1.f, 1.f)};
}

void CurserControl::Update() {
    engine::ScreenState& screen = engine::Screen::State();
    // Written on every update, so a lock set elsewhere lasts only until the next one.
    screen.cursorLocked = _lockMode == CursorLockMode::Locked;
    screen.cursorVisible = _cursorVisible;
}

void BasicInputExample::Start() { _launcherWeapon = GetComponent<weapons::LauncherWeaponBase>(); }

void BasicInputExample::Update() {
    player::PlayerManager* player = playerManager.Get();
    if (player && player->IsLocalPlayer()) {
        player::PlayerAnimationController* animation = player->animationController.Get();
        if (engine::Input::GetKeyDown("F"))
            if (weapons::WeaponManager* weapons = player->weaponManager.Get()) weapons->TriggerWeaponFire();
        if (engine::Input::GetKeyDown("R") && animation) animation->StartReloadingAnimation();
        if (enableDDead && engine::Input::GetKeyDown("D")) {
            player->MakePlayerDead(false);
            if (animation) animation->StartDeadAnimation();
        }
    }
    // Outside the local-player test, so the key works even with no player set.
    if (engine::Input::GetKeyDown("F2")) {
        if (match::GameManager* gameManager = match::GameManager::Instance.Get().Get()) gameManager->RpcRestartGame();
    }
}

}  // namespace foundation
