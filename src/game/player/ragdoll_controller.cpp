/*
 * Hands an avatar's body over between its animator and the physics bodies, and moves its bone
 * colliders from layer to layer as the player dies and comes back. The two classes share no state.
 * The delayed steps (the local ragdoll, the restart subscription, the return of the colliders) go
 * through InvokeActionCancelOnDestroy, so they end with their object.
 */
#include "game/player/ragdoll_controller.h"

#include "engine/physics/layers.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/constants.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/utility.h"
#include "game/match/game_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"

namespace player {

namespace {
constexpr std::string_view kPlayerLayer = "Player";
}  // namespace

// --- RagdollController ---------------------------------------------------------------------

void RagdollController::Awake() {
    if (disableOnAwake) DisableRagdoll();
}

void RagdollController::DisableRagdoll() {
    for (engine::Ref<engine::Collider>& collider : ragdollColliders) {
        if (collider) collider->SetEnabled(false);
    }
    for (engine::Ref<engine::Rigidbody>& body : bodies) {
        // A kinematic body ignores forces, so the bones follow the animator, which is switched on
        // last.
        if (body) body->SetIsKinematic(true);
    }
    if (myAnimator) myAnimator->SetEnabled(true);
}

void RagdollController::EnableRagdoll(const engine::Vector3& direction, int force, bool isLocal) {
    engine::Vector3 push = direction;
    // A zero vector cannot be normalised into a direction, so the push needs a substitute before
    // SwitchOnAndPush.
    if (push == engine::Vector3::Zero()) push = foundation::Utility::GetRandomDirection();
    if (!isLocal) {
        SwitchOnAndPush(push, force);
        return;
    }
    engine::Ref<RagdollController> self(this);
    // The push is captured by value, because the caller's direction reference may be gone when the
    // delay ends.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [self, push, force] { self->SwitchOnAndPush(push, force); }, LocalPlayerDelay);
}

void RagdollController::SwitchOnAndPush(engine::Vector3 direction, int force) {
    // The animator goes off first, or it would keep posing the bones that physics is about to
    // move.
    if (myAnimator) myAnimator->SetEnabled(false);
    for (engine::Ref<engine::Collider>& collider : ragdollColliders) {
        if (collider) collider->SetEnabled(true);
    }
    for (engine::Ref<engine::Rigidbody>& body : bodies) {
        if (body) body->SetIsKinematic(false);
    }
    // Comes after the bodies stop being kinematic, since a kinematic body would not react. Only
    // the direction of the vector counts: (0, 0, 5) with force 30 gives (0, 0, 30).
    if (!bodies.empty() && bodies.front())
        bodies.front()->AddForce(direction.Normalized() * static_cast<float>(force), forceMode);
}

// --- PlayerBoneColliderManager -------------------------------------------------------------

void PlayerBoneColliderManager::Start() {
    engine::Ref<PlayerBoneColliderManager> self(this);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [self] {
            match::GameManager::gameRestart->Add(self.Get(), &PlayerBoneColliderManager::OnGameRestart);
            // Set together with the subscription, so OnDestroy removes the handler only if the
            // delay had run out.
            self->_subscribedToRestart = true;
        },
        RestartSubscriptionDelay);
}

void PlayerBoneColliderManager::OnDestroy() {
    if (_subscribedToRestart) match::GameManager::gameRestart->Remove(this, &PlayerBoneColliderManager::OnGameRestart);
}

void PlayerBoneColliderManager::PutOnLayer(int layer) {
    // NameToLayer's result comes straight here; a negative one leaves the colliders on their
    // present layer.
    if (layer < 0) {
        foundation::DebugHelper::LogWarning("PlayerBoneColliderManager: a bone collider layer is not named");
        return;
    }
    for (engine::Ref<engine::Collider>& collider : boneColliders) {
        if (collider) collider->Object().SetLayer(layer);
    }
}

void PlayerBoneColliderManager::EnableColliders(bool enable) {
    if (!enable) {
        DisableColldiers();
        return;
    }
    PlayerManager* hub = player.Get();
    // Without a hub or a player id the copy counts as not local and gets the body layer.
    const bool local = hub && hub->playerId && hub->playerId->IsLocalPlayer();
    PutOnLayer(engine::LayerMask::NameToLayer(local ? kPlayerLayer : foundation::Constants::BodyLayer));
}

void PlayerBoneColliderManager::DisableColldiers() {
    PutOnLayer(engine::LayerMask::NameToLayer(foundation::Constants::DeadBodyLayer));
}

void PlayerBoneColliderManager::OnPlayerDied() { DisableColldiers(); }

void PlayerBoneColliderManager::OnPlayerRespawned() {
    engine::Ref<PlayerBoneColliderManager> self(this);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [self] { self->EnableColliders(); }, ReEnableDelay);
}

// A restart takes the respawn path, including its delay.
void PlayerBoneColliderManager::OnGameRestart() { OnPlayerRespawned(); }

}  // namespace player
