// The hub's presentation and control side: hiding and showing the avatar with its colliders,
// the availability message, the collision layers of living and dead avatars, the camera rigs, the
// aim-laser targets and the enemies in view, the team colour, and crouch, jump and climb.

#include <algorithm>
#include <cstdint>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "game/bots/tutorial.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/constants.h"
#include "game/hud/mini_map.h"
#include "game/hud/player_ui_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/player_object_provider.h"
#include "game/player/camera_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/player/player_markers.h"
#include "game/player/player_view_manager.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"

namespace player {

namespace {
constexpr std::string_view kPlayerLayer = "Player";
constexpr std::string_view kPlayerDetectorLayer = "PlayerDetector";
constexpr engine::Color kTeamMateColor{0, 1, 1, 1};

// Both collision switches look the body up through here, so a hub with no mover, or a mover that
// carries no character controller, yields null and the caller skips that step alone.
engine::CharacterController* CharacterColliderOf(playercontroller* mover) {
    return mover ? mover->GetComponent<engine::CharacterController>() : nullptr;
}
// The address stands for identity: two live transforms never share one. The number means nothing
// in another process, so it serves for comparison on this device and not for sending or saving.
std::uint64_t IdentityHash(const engine::Transform& transform) { return reinterpret_cast<std::uintptr_t>(&transform); }
}  // namespace

// Resolves the layer name to its index first. DisableCollision and EnableCollision both pass false
// for withChildren, so objects below the avatar keep the layers they have.
void PlayerManager::SetLayerOf(engine::SceneObject& object, std::string_view layer, bool withChildren) {
    foundation::SceneObjectExtension::SetLayer(object, engine::LayerMask::NameToLayer(layer), withChildren);
}

// --- presence --------------------------------------------------------------------------------

void PlayerManager::Hideplayer() {
    // Hiding twice would list the same colliders twice in _colliders, so the flag makes hide and
    // show take turns.
    if (isPlayerHidden) return;
    if (playerViewManager) playerViewManager->HidePlayer();
    for (engine::Collider* collider : Object().GetComponentsInChildren<engine::Collider>(true)) {
        collider->SetEnabled(false);
        // This list is how ShowPlayer knows which colliders to turn on again.
        _colliders.emplace_back(collider);
    }
    DisableCollision();
    if (!IsLocalPlayer() && miniMapItem) miniMapItem->HideItem();
    isPlayerHidden = true;
}

// Undoes Hideplayer step by step. On an avatar that is not hidden it returns at once, so a
// repeated availability message changes nothing.
void PlayerManager::ShowPlayer() {
    if (!isPlayerHidden) return;
    if (playerViewManager) playerViewManager->ShowPlayer();
    for (const engine::Ref<engine::Collider>& collider : _colliders)
        if (collider) collider->SetEnabled(true);
    // Emptied so that the next Hideplayer starts a fresh list.
    _colliders.clear();
    EnableCollision();
    if (!IsLocalPlayer() && miniMapItem) miniMapItem->ShowItem();
    isPlayerHidden = false;
}

// Touches the view alone: colliders, layers and isPlayerHidden stay as they are. ShowPlayer
// therefore does not undo this on an avatar that was never hidden by Hideplayer; EnablePlayerSkin
// does.
void PlayerManager::DisablePlayerSkin() {
    if (playerViewManager) playerViewManager->HidePlayer();
}
void PlayerManager::EnablePlayerSkin() {
    if (playerViewManager) playerViewManager->ShowPlayer();
}

// Besides stopping the body's collision detection, this moves the avatar and its aim target to the
// dead-body layer. HasLaserHitTarget selects by layer, so the move also decides whether a laser
// still finds them.
void PlayerManager::DisableCollision() {
    if (engine::CharacterController* body = CharacterColliderOf(fpsController.Get())) body->SetDetectCollisions(false);
    SetLayerOf(Object(), foundation::Constants::DeadBodyLayer, false);
    if (aimTarget) SetLayerOf(aimTarget->Object(), foundation::Constants::DeadBodyLayer, false);
}

void PlayerManager::EnableCollision() {
    if (engine::CharacterController* body = CharacterColliderOf(fpsController.Get())) body->SetDetectCollisions(true);
    // The local avatar and the others live on different layers, while the aim target below gets
    // the detector layer on every copy. The layers set here have to stay in step with those
    // DisableCollision replaces.
    SetLayerOf(Object(), IsLocalPlayer() ? kPlayerLayer : foundation::Constants::BodyLayer, false);
    if (aimTarget) SetLayerOf(aimTarget->Object(), kPlayerDetectorLayer, false);
}

// Tests for the owner copy before asking the twin. SendAvailabilityMessage has no such test and
// leaves the decision to the twin's own sending rule.
void PlayerManager::ShowPlayerToOthersOnly() {
    if (IsOwnerCopy() && _mediator) _mediator->SendAvailabilityMessage();
}
void PlayerManager::SendAvailabilityMessage() {
    if (_mediator) _mediator->SendAvailabilityMessage();
}
// The arriving end of the availability message: to be available again means to be shown, with
// colliders and layers restored.
void PlayerManager::ReceivedAvailabilityMessage() { ShowPlayer(); }

// --- cameras -------------------------------------------------------------------------------

void PlayerManager::EnableFPSCamera(bool enable) {
    // A missing camera skips only the rig; the character view below still switches. Disabling
    // leaves the character view alone.
    if (fpsCamera) SetCameraConfig(*fpsCamera, enable);
    if (enable) SwitchToFPSCharacter();
}
void PlayerManager::EnableThirdPersonCamera(bool enable) {
    if (thirdPersonCamera) SetCameraConfig(*thirdPersonCamera, enable);
    if (enable) SwitchToThirdPersonCharacter();
}
void PlayerManager::EnableTopViewCamera() {
    // Turns the third-person rig off but keeps the third-person body. No camera becomes current
    // here, so _currentCamera keeps its earlier value until SetCurrentCamera or another enable
    // changes it.
    if (thirdPersonCamera) SetCameraConfig(*thirdPersonCamera, false);
    SwitchToThirdPersonCharacter();
}
// Picture and sound switch together, so a rig that is off does not keep listening. Only enabling
// changes _currentCamera: turning the old rig off after the new one is on leaves the new one
// current.
void PlayerManager::SetCameraConfig(CameraController& camera, bool enable) {
    camera.EnableCamera(enable);
    camera.EnableAudioListener(enable);
    if (enable) _currentCamera = &camera;
}
void PlayerManager::SwitchToFPSCharacter() {
    if (playerViewManager) playerViewManager->SwitchToFPSCharacter();
}
void PlayerManager::SwitchToThirdPersonCharacter() {
    if (playerViewManager) playerViewManager->SwitchToThirdPersonCharacter();
}
engine::Transform* PlayerManager::GetCurrentCamera() const {
    return _currentCamera ? &_currentCamera->GetTransform() : nullptr;
}
CameraController* PlayerManager::GetCurrentCameraController() const { return _currentCamera.Get(); }
void PlayerManager::SetCurrentCamera(CameraController* camera) { _currentCamera = camera; }
void PlayerManager::OnCameraModeChnaged() {
    if (IsLocalPlayer() && playerUiManager) playerUiManager->OnCameraModeChanged();
}

// --- aim targets -----------------------------------------------------------------------------

bool PlayerManager::HasLaserHitTarget(engine::SceneObject& other, bool allowSelfFire) {
    // The layer is tested first, then identity. A target layer with allowSelfFire is accepted at
    // once; without it the hit must also belong to another avatar.
    const bool hit = std::find(_layerOfTarget.begin(), _layerOfTarget.end(), other.Layer()) != _layerOfTarget.end();
    _hasHitTarget = hit;
    if (hit && allowSelfFire) return true;
    if (hit) {
        // Roots are compared, not the objects hit, so an arm or a head of the own avatar counts as
        // the avatar itself.
        _hasHitTarget = IdentityHash(other.GetTransform().Root()) != myHashCode;
        if (_hasHitTarget) return true;
    }
    // Reached on a foreign layer and on a self-hit alike; both forget the last target.
    _lastTargetPlayer = nullptr;
    return false;
}

// With checkedBefore the caller vouches for the hit and the layer and identity tests are skipped.
// Every copy records the target, but only the owner copy goes on to fire.
void PlayerManager::OnLaserHitSomething(engine::Collider& other, bool checkedBefore) {
    if (!checkedBefore && !HasLaserHitTarget(other.Object(), false)) return;
    engine::Transform& root = other.GetTransform().Root();
    targetTransform = &root;
    if (_lastTargetPlayer.Get() != &root.Object()) _lastTargetPlayer = &root.Object();
    if (!IsOwnerCopy()) return;
    bool allowed = true;
    if (playerAbilityParameters) {
        // A hit checked beforehand is judged by targetPlayerScript, which SetTargetPlayerScript
        // must have set; otherwise the object just recorded is used. Without ability parameters
        // firing is allowed.
        allowed = checkedBefore ? playerAbilityParameters->CanFire(this, targetPlayerScript.Get())
                                : playerAbilityParameters->CanFire(this, _lastTargetPlayer.Get());
    }
    if (allowed && weaponManager) weaponManager->TriggerWeaponFire();
}

void PlayerManager::SetTargetPlayerScript(const std::string& uniqueId) {
    targetPlayerScript = playerObjectProvider ? playerObjectProvider->GetPlayer(uniqueId) : nullptr;
}

// playersInMyView and playersInMyViewHashes run in parallel: entry i of one belongs to entry i of
// the other, so both must be changed together. Repeating the same visibility changes neither.
void PlayerManager::PlayerVisible(PlayerManager& player, bool visible) {
    const int id = player.playerId ? player.playerId->Id() : 0;
    auto listed = std::find(playersInMyViewHashes.begin(), playersInMyViewHashes.end(), id);
    if (visible && listed == playersInMyViewHashes.end()) {
        playersInMyView.emplace_back(&player);
        playersInMyViewHashes.push_back(id);
    } else if (!visible && listed != playersInMyViewHashes.end()) {
        // The index is taken before either erase, since erasing invalidates the iterator. With ids
        // 4, 7, 9 and player 7 leaving, index 1 goes from both lists and 4, 9 remain.
        const auto index = listed - playersInMyViewHashes.begin();
        playersInMyView.erase(playersInMyView.begin() + index);
        playersInMyViewHashes.erase(listed);
    }
    // Derived from the list after the change: the first player in view turns it on and the last to
    // leave turns it off.
    autoFireRequired = !playersInMyView.empty();
}

void PlayerManager::SwitchOnAutoShoot(bool on) {
    if (!IsLocalPlayer() || !weaponManager) return;
    if (weapons::LaserBeam* laser = weaponManager->laserBeam.Get()) laser->SwitchAutoFireOn(on);
}

void PlayerManager::SwitchOnLaser(bool on) {
    if (weaponManager) weaponManager->EnableLaserBeamRaycast(on);
}

void PlayerManager::PlayerPakdayo(PlayerManager& target) {
    if (IsLocalPlayer() && target.playerIndicatorArrow) target.playerIndicatorArrow->ShowName();
    // The hub marked as the tutorial player also reports the aim to the tutorial, if one exists in
    // the scene.
    if (isTutorialPlayer)
        if (bots::TutorialManager* tutorial = engine::FindObjectOfType<bots::TutorialManager>())
            tutorial->PlayerAimCallback(target);
}

void PlayerManager::PlayerBhagiGayo(PlayerManager& /*target*/) {}

void PlayerManager::FireEvent() {
    if (playerUiManager) playerUiManager->FireEvent();
    // In the tutorial each fire event credits one round to the weapon in hand.
    if (isTutorialPlayer && weaponManager)
        if (weapons::WeaponCommonProperties* current = weaponManager->currentWeapon.Get())
            weaponManager->AmmoPurchased(current->weaponName, 1);
}

void PlayerManager::HuLocalPlayerNiRoomMaChu() {
    // Only the other avatars get the team colour; the map icon and the arrow take the same one.
    if (!playerId || playerId->IsLocalPlayer()) return;
    if (miniMapItem) miniMapItem->SetIconColor(kTeamMateColor);
    if (playerIndicatorArrow) playerIndicatorArrow->HuLocalPlayerniRoomNoArroChu(kTeamMateColor);
}

// --- crouch, jump, climb, vertical aim -----------------------------------------------------

void PlayerManager::Crouching(bool start) {
    if (_mediator) _mediator->Crouching(start);
    // A bot's body is animated here directly, in addition to the message the twin may send.
    if (IsAI() && playerViewManager)
        if (ThirdPersonAnimationController* body = playerViewManager->ThirdPersonAnimation()) body->Crouching(start);
}
void PlayerManager::Jump() {
    if (_mediator) _mediator->Jump();
}
void PlayerManager::Climbing(bool start) {
    // The HUD hides its full controls while the avatar climbs.
    OnClimbingAction(!start);
    if (_mediator) _mediator->Climbing(start);
}
// The received forms only animate the body and never call the mediator, so an arriving message is
// not sent out again.
void PlayerManager::CrouchingReceived(bool start) {
    if (playerViewManager)
        if (ThirdPersonAnimationController* body = playerViewManager->ThirdPersonAnimation()) body->Crouching(start);
}
void PlayerManager::JumpReceived() {
    if (playerViewManager)
        if (ThirdPersonAnimationController* body = playerViewManager->ThirdPersonAnimation()) body->Jump();
}
void PlayerManager::ClimbingReceived(bool start) {
    if (playerViewManager)
        if (ThirdPersonAnimationController* body = playerViewManager->ThirdPersonAnimation()) body->Climbing(start);
}
void PlayerManager::SetVerticalRotationForThirdPersonPlayer(float angle) { OnVerticalRotationReceived(angle); }

}  // namespace player
