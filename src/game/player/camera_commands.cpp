/*
 * Turns button presses, death, aiming and weapon changes into requests to the match controller or
 * the camera manager. Lasting switches ask for the support check, while temporary ones skip it and
 * first store an undo in the camera manager. That one pending undo is shared: respawn and round
 * restart run it, and a lasting choice made by the camera button or the weapon resolver clears it.
 */
#include "game/player/camera_commands.h"

#include "engine/core/device.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/match/game_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_manager.h"
#include "game/player/player_manager.h"
#include "game/player/top_view_camera_follow.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapons_input_trigger.h"

namespace player {

namespace {

match::GameManager* Game() { return match::GameManager::Instance.Get().Get(); }

PlayerManager* LocalPlayer() {
    match::GameManager* game = Game();
    return game ? game->LocalPlayer() : nullptr;
}

void SetCameraMode(CameraMode mode, bool checkSupport) {
    if (match::GameManager* game = Game()) game->SetCameraMode(mode, checkSupport, kCurrentWeaponId);
}

void StopLocalAimer() {
    PlayerManager* local = LocalPlayer();
    if (local && local->inputTrigger) local->inputTrigger->StopAimer();
}

TopViewCameraFollow* TopViewCamera(const CameraManager& cameras) { return cameras.playerCamera2D.Get(); }

}  // namespace

// --- the three modes -------------------------------------------------------------------------

void FPSCameraModeCommand::Execute() {
    PlayerManager* local = LocalPlayer();
    if (local && !local->IsAlive()) {
        // A dead player has no first-person view: on to the next mode of the cycle.
        if (CameraManager* cameras = CameraManager::Existing()) cameras->GotoNextCameraMode();
        return;
    }
    SetCameraMode(CameraMode::FPS, true);
}

void TPSCameraModeCommand::Execute() {
    PlayerManager* local = LocalPlayer();
    // Without a local player the mode stays as it is, whereas the first-person and top-view
    // commands still ask the match controller.
    if (!local) return;
    SetCameraMode(CameraMode::ThirdPerson, true);
    if (!local->IsAlive()) local->ChangeSpectatorTargetForDeadCamera();
}

void TopViewCameraModeCommand::Execute() {
    SetCameraMode(CameraMode::TopView, true);
    PlayerManager* local = LocalPlayer();
    CameraManager* cameras = CameraManager::Existing();
    if (local && !local->IsAlive() && cameras) {
        if (TopViewCameraFollow* topView = TopViewCamera(*cameras)) topView->ChangeSpectatorCameraTargetPlayer();
    }
}

// --- buttons ---------------------------------------------------------------------------------

void NextCameraModeComand::Execute() {
    CameraManager* cameras = CameraManager::Existing();
    if (!cameras) return;
    cameras->GotoNextCameraMode();
    // Cleared after the switch, so that a later respawn or round restart does not take the player
    // back from the mode just chosen.
    cameras->SetUndoCommand(nullptr);
    StopLocalAimer();
}

namespace {

/// The spectator buttons act only for the dead local player; the step picks the next target.
template <class Step, class FollowWithRig>
void ChangeDeadCameraTarget(Step step, FollowWithRig followWithRig) {
    PlayerManager* local = LocalPlayer();
    CameraManager* cameras = CameraManager::Existing();
    if (!local || !local->IsLocalPlayer() || local->IsAlive() || !cameras) return;
    // The step comes first because it picks the new target; the camera of the current mode is told
    // to follow only afterwards.
    step(*cameras);
    if (cameras->cameraMode() != CameraMode::TopView) {
        followWithRig(*local);
    } else if (TopViewCameraFollow* topView = TopViewCamera(*cameras)) {
        topView->ChangeSpectatorCameraTargetPlayer();
    }
}

}  // namespace

void NextDeadCameraTargetCommand::Execute() {
    ChangeDeadCameraTarget([](CameraManager& cameras) { cameras.GotoNextSpectatorTarget(); },
                           [](PlayerManager& local) {
                               // Goes straight to the player's current rig and does nothing
                               // without one; the previous-player command goes through the player
                               // instead.
                               if (CameraController* rig = local.GetCurrentCameraController())
                                   rig->ChangeSpectatorCameraTargetPlayer();
                           });
}

void PreviousDeadCameraTargetCommand::Execute() {
    ChangeDeadCameraTarget([](CameraManager& cameras) { cameras.GotoPreviousSpectatorTarget(); },
                           [](PlayerManager& local) { local.ChangeSpectatorTargetForDeadCamera(); });
}

// --- temporary switches ----------------------------------------------------------------------

/// The command's hold on the round-restart callback; the callback does nothing once the command
/// is gone.
struct TemporaryCameraModeCommand::Subscription {
    // A plain pointer is enough because the command holds the only lasting strong reference to
    // this object, so the two go away together.
    TemporaryCameraModeCommand* owner = nullptr;
    engine::Device* device = nullptr;
    // Kept for the removal in the destructor; stays null when no device was current at
    // construction, and then round restarts do not reach the command.
    std::shared_ptr<std::function<void()>> token;
};

TemporaryCameraModeCommand::TemporaryCameraModeCommand(CameraMode ownMode)
    : _ownMode(ownMode), _restart(std::make_shared<Subscription>()) {
    _restart->owner = this;
    _restart->device = engine::Device::CurrentOrNull();
    if (!_restart->device) return;
    // The callback holds a weak reference, since a strong one would keep this object alive after
    // the command and leave owner pointing at freed memory.
    std::weak_ptr<Subscription> weak = _restart;
    _restart->token = match::GameManager::gameRestart->Add([weak] {
        if (auto held = weak.lock()) held->owner->OnPlayerRespawn();
    });
}

TemporaryCameraModeCommand::~TemporaryCameraModeCommand() {
    // Removal runs only while the device that was current at construction is current again.
    // Otherwise the callback may stay registered, but its weak reference has expired and it does
    // nothing.
    if (_restart->token && _restart->device && engine::Device::CurrentOrNull() == _restart->device)
        match::GameManager::gameRestart->Remove(_restart->token);
}

void TemporaryCameraModeCommand::OnPlayerRespawn() {
    // Runs whatever undo is pending, even if another temporary command stored it.
    if (CameraManager* cameras = CameraManager::Existing()) cameras->UndoCameraMode();
}

void TemporaryCameraModeCommand::StoreUndo() {
    CameraManager* cameras = CameraManager::Existing();
    if (!cameras) return;
    const CameraMode current = cameras->cameraMode();
    // Aiming while already in first person stores the no-effect command, so the undo leaves first
    // person on. Aiming from third person stores the third-person command, and the undo brings
    // that mode back.
    if (current == _ownMode) {
        cameras->SetUndoCommand(_noEffectCommand);
        return;
    }
    auto it = cameras->cameraModeChangeCommands.find(current);
    // A mode without a registered command stores null, which also drops any undo that was pending
    // before.
    cameras->SetUndoCommand(it != cameras->cameraModeChangeCommands.end() ? it->second : nullptr);
}

DeadEffectCameraModeCommand::DeadEffectCameraModeCommand() : TemporaryCameraModeCommand(CameraMode::ThirdPerson) {}

void DeadEffectCameraModeCommand::Execute() {
    // Must precede the switch: read afterwards, the current mode would already be third person,
    // and the no-effect command would be stored in place of the way back.
    StoreUndo();
    SetCameraMode(CameraMode::ThirdPerson, false);
}

AimWeaponCameraModeCommand::AimWeaponCameraModeCommand() : TemporaryCameraModeCommand(CameraMode::FPS) {}

void AimWeaponCameraModeCommand::Execute() {
    // Same order as for the death effect: the mode held before aiming has to be read before first
    // person replaces it.
    StoreUndo();
    SetCameraMode(CameraMode::FPS, false);
}

// --- weapon support --------------------------------------------------------------------------

void CameraModeResolverCommand::Execute() {
    PlayerManager* local = LocalPlayer();
    CameraManager* cameras = CameraManager::Existing();
    // For a dead player neither the mode nor the camera button is touched, so a weapon change
    // cannot disturb the death or spectator view.
    if (!local || !cameras || !local->IsAlive()) return;
    weapons::WeaponManager* weaponManager = local->weaponManager.Get();
    if (!weaponManager) return;

    const std::string name = weaponManager->currentWeaponName;
    const weapons::WeaponCommonProperties* weapon = weaponManager->currentWeapon.Get();
    // Without a current weapon object the id falls back to 255, which the match controller reads
    // as the current weapon.
    const std::uint8_t id = weapon ? weapon->weaponId : kCurrentWeaponId;

    // An empty weapon name skips only the mode change; the camera button below is still updated.
    if (!name.empty() && !weaponManager->SupportsCameraMode(id, cameras->cameraMode())) {
        // A weapon that supports no mode at all leaves the camera where it is.
        auto supported = cameras->FindSupportedCameraMode(
            cameras->cameraMode(), [&](CameraMode mode) { return weaponManager->SupportsCameraMode(id, mode); });
        if (supported) {
            // The support check is off because the search has just tested this mode against the
            // same weapon id.
            if (match::GameManager* game = Game()) game->SetCameraMode(*supported, false, id);
            // The old undo could lead back to a mode this weapon does not support, so it is
            // dropped and the aim is stopped with it.
            cameras->SetUndoCommand(nullptr);
            StopLocalAimer();
        }
    }

    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    if (menu && menu->inGamePlayui) {
        const int count = weaponManager->NoOfSupportedCameraModes(id);
        // Counts of 1 and -1 disable the button; a weapon with 2 or 3 modes enables it.
        menu->inGamePlayui->EnableCameraChangeButton(count != 1 && count != -1);
    }
}

}  // namespace player
