/*
 * Keeps one of an avatar's two models current and wires movement and aiming to its camera and
 * animators. Awake takes the first-person model as current, and each later change goes through
 * SwitchTo, which swaps the models and then raises playerViewChanged. Whether the avatar is hidden
 * is read from the hub, so a switch made meanwhile is remembered and becomes visible with
 * ShowPlayer.
 */
#include "game/player/player_view_manager.h"

#include "engine/core/device.h"
#include "engine/core/sequence.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/economy/player_customization.h"
#include "game/player/camera_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_manager.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"

namespace player {

void PlayerViewManager::Awake() {
    myTransform();
    // SwitchTo compares against this, so asking for the first-person view straight after Awake
    // does nothing and raises no event.
    currentActiveCharacter = fpsCharacter;
    engine::SceneObject* model = fpsCharacter.Get();
    // The aim laser is left to the model's own call when it is enabled.
    if (auto* references = model ? model->GetComponent<economy::CharacterReferences>() : nullptr)
        PointMovementAt(*references);
}

void PlayerViewManager::PointMovementAt(const economy::CharacterReferences& references) {
    PlayerManager* hub = playerManager.Get();
    playercontroller* movement = hub ? hub->fpsController.Get() : nullptr;
    if (!movement) return;
    movement->mycamera = references.cameraTransform;
    movement->recoilCamera = references.cameraTransform;
    movement->weaponAnimator = references.weaponRootAnimator;
    movement->headAnimator = references.playerAnimator;
}

void PlayerViewManager::Start() {
    engine::Device::Current().Sequences().Run(InitializeThirdPersonLater(this), engine::Lifetime::UntilDestroyed, this);
}

// Waits out two frame ends before handing the hub to the third-person animation. The reference is
// tested afterwards because the component may have been destroyed during the wait.
engine::Sequence PlayerViewManager::InitializeThirdPersonLater(engine::Ref<PlayerViewManager> self) {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    if (!self || !self->thirdPersonCharacter || !self->thirdPersonAnimationController) co_return;
    if (PlayerManager* hub = self->playerManager.Get()) self->thirdPersonAnimationController->Initialize(*hub);
}

bool PlayerViewManager::IsHidden() const {
    const PlayerManager* hub = playerManager.Get();
    return hub && hub->isPlayerHidden;
}

// A switch to the model already current returns before the event, so listeners hear real changes
// only. While hidden, the new model is recorded and announced but neither shown nor given its
// collider state.
void PlayerViewManager::SwitchTo(engine::SceneObject* model, bool firstPerson) {
    if (currentActiveCharacter.Get() == model) return;
    if (engine::SceneObject* current = currentActiveCharacter.Get()) current->SetActive(false);
    currentActiveCharacter = model;
    if (!IsHidden()) {
        if (model) model->SetActive(true);
        if (capsuleCollider) capsuleCollider->SetEnabled(firstPerson);
    }
    playerViewChanged(firstPerson);
}

void PlayerViewManager::SwitchToFPSCharacter() { SwitchTo(fpsCharacter.Get(), true); }

void PlayerViewManager::SwitchToThirdPersonCharacter() { SwitchTo(thirdPersonCharacter.Get(), false); }

void PlayerViewManager::NotLocalPlayer() {
    // The switch comes first so that currentActiveCharacter no longer refers to the first-person
    // model when it is destroyed.
    SwitchToThirdPersonCharacter();
    if (fpsCharacter) engine::Destroy(*fpsCharacter.Get());
}

// The current model stays recorded, so ShowPlayer brings back that one or whichever was switched
// to in between.
void PlayerViewManager::HidePlayer() {
    if (engine::SceneObject* current = currentActiveCharacter.Get()) current->SetActive(false);
}

void PlayerViewManager::ShowPlayer() {
    if (engine::SceneObject* current = currentActiveCharacter.Get()) current->SetActive(true);
    CameraManager* cameras = CameraManager::Existing();
    // The collider state is worked out again here because a switch made while hidden skipped it.
    // Without a camera manager it ends up off.
    if (capsuleCollider) capsuleCollider->SetEnabled(cameras && cameras->cameraMode() == CameraMode::FPS);
}

void PlayerViewManager::SetCurrentCharacterReferences(economy::CharacterReferences* references) {
    if (!references) return;
    PlayerManager* hub = playerManager.Get();
    if (!hub) return;
    // Movement is wired before the laser is looked up, so an avatar without a weapon manager or
    // laser still gets its cameras and animators.
    PointMovementAt(*references);
    weapons::WeaponManager* weapons = hub->weaponManager.Get();
    weapons::LaserBeam* laser = weapons ? weapons->laserBeam.Get() : nullptr;
    engine::Transform* eye = references->cameraTransform.Get();
    // PlayerRotation measures its pull towards an enemy from this camera, so it has to follow the
    // model in use.
    if (laser && eye) laser->raycastCamera = eye->GetComponent<engine::Camera>();
}

void PlayerViewManager::OnGameRestartCall() {
    if (ThirdPersonAnimationController* body = thirdPersonAnimationController.Get()) body->OnGameRestart();
}

}  // namespace player
