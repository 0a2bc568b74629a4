/*
 * Switches an avatar's pro-pack advantage on and off. The saved check, the boost timer and a state
 * received from another copy each set _isProPackAvailable, and ManagePropackEffect then applies
 * it. Model variants change on every copy that gets the state, while armour and landmine sight
 * change for the local player alone. Only the local copy announces changes, through the mediator.
 */
#include "game/player/propack_effector.h"

#include "engine/render/camera.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/utility.h"
#include "game/player/camera_controller.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"

namespace player {

// --- mediator ------------------------------------------------------------------------------

void PropackEffectorMediator::SendPropackStatus(bool enabled) {
    Send(&IPropackEffectParticipant::SendPropackStatus, enabled);
}
void PropackEffectorMediator::ReceivePropackStatus(bool enabled) {
    Deliver(&PropackEffector::ReceivePropackStatus, enabled);
}

// --- effector ------------------------------------------------------------------------------

void PropackEffector::Awake() { PropackEffectorMediator::CreateInstance(*this); }

// Without a mediator the answer is false, so nothing is sent and no armour or camera is touched
// until Awake has made one.
bool PropackEffector::IsLocalPlayer() const { return _mediator && _mediator->IsLocalPlayer(); }

void PropackEffector::SendPropackStatus(bool enabled) {
    if (_mediator) _mediator->SendPropackStatus(enabled);
}

// Without a progress owner the pack counts as not activated.
bool PropackEffector::SavedActivated() {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    return owner && owner->Gamedata().playerProfile.hasProPackActivated;
}

bool PropackEffector::SavedPermanent() {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    return owner && owner->Gamedata().playerProfile.hasPropackOwned;
}

void PropackEffector::Initialization() {
    engine::Ref<PropackEffector> self(this);
    // The delayed call is dropped if the effector is destroyed first, so the captured reference is
    // still good when it runs.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [self] { self->CheckPropackStatus(); }, CheckDelay);
}

void PropackEffector::CheckPropackStatus() {
    // Other copies must not read this device's saved profile for somebody else's avatar; they wait
    // for ReceivePropackStatus.
    if (!IsLocalPlayer()) return;
    _isProPackAvailable = SavedActivated() || SavedPermanent();
    // Only an active pack is announced, since copies start with it off. The effect is still
    // applied when it is off, to put the models, armour and camera masks in that state.
    if (_isProPackAvailable) SendPropackStatus(true);
    ManagePropackEffect();
}

// Sends the saved state, on or off, and leaves this copy's own flag and effects alone.
void PropackEffector::SendPropackStatusAgain() { SendPropackStatus(SavedActivated() || SavedPermanent()); }

void PropackEffector::OnPropackTimerStart() { PropackStatusChanged(true); }

void PropackEffector::OnPropackTimerStop() {
    // A boost running out must not take away a pack the player owns for good.
    if (SavedPermanent()) return;
    PropackStatusChanged(false);
}

// Received states pass through here too; the local check keeps a remote copy from sending them on.
// The flag is set first because ManagePropackEffect reads it.
void PropackEffector::PropackStatusChanged(bool enabled) {
    _isProPackAvailable = enabled;
    if (IsLocalPlayer()) SendPropackStatus(enabled);
    ManagePropackEffect();
}

// Safe to repeat for the models, but not neutral for armour: each call with the pack on sets the
// local player's armour back to 100, and each call with it off sets it to 0, whatever was left.
void PropackEffector::ManagePropackEffect() {
    for (engine::Ref<engine::SceneObject>& object : propackReplacementObjects) {
        if (object) object->SetActive(_isProPackAvailable);
    }
    for (engine::Ref<engine::SceneObject>& object : propackRemovableObjects) {
        if (object) object->SetActive(!_isProPackAvailable);
    }
    if (!IsLocalPlayer()) return;
    if (PlayerManager* hub = player.Get(); hub && hub->playerHealth)
        hub->playerHealth->SetKevlarHealth(_isProPackAvailable ? FullArmour : 0);
    EnableLandmineVisibility(_isProPackAvailable);
}

void PropackEffector::EnableLandmineVisibility(bool visible) {
    if (PlayerManager* hub = player.Get()) {
        // Both rigs are changed so that landmine sight survives a switch between the first-person
        // and third-person view. A missing rig or camera is skipped.
        for (CameraController* rig : {hub->fpsCamera.Get(), hub->thirdPersonCamera.Get()}) {
            if (!rig) continue;
            engine::Camera* camera = rig->playerCamera.Get();
            if (!camera) continue;
            const int mask = static_cast<int>(camera->cullingMask);
            camera->cullingMask = static_cast<std::uint32_t>(
                visible ? foundation::Utility::AddLayerToMask(mask, foundation::Constants::LandmineLayer)
                        : foundation::Utility::RemoveLayerFromMask(mask, foundation::Constants::LandmineLayer));
        }
    }
    // Raised even when no camera was changed, so listeners still learn the state.
    if (!landmineVisibilityChanged.Empty()) landmineVisibilityChanged(visible);
}

}  // namespace player
