/*
 * Visibility and aiming feed each other here. Each frame an avatar's meshes are reduced to one
 * flag, and a change of that flag reaches the local player's hub, whose autoFireRequired gates the
 * ray of the physics step. The ray catches an avatar once, works out what may be done with it, and
 * then only repeats the report until the aim leaves that avatar's hierarchy. The in-view flag is
 * shared with the highlighter when there is one.
 */
#include "game/player/player_detector.h"

#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/foundation/behaviour_extension.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/player_object_provider.h"
#include "game/player/player_controller.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/player/player_markers.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"

namespace player {

namespace {
constexpr std::string_view kDetectorLayer = "PlayerDetector";
}  // namespace

// --- PlayerDetector ------------------------------------------------------------------------

void PlayerDetector::Awake() {
    // Taken once. If the hub has no weapon manager yet, _laser stays empty and FixedUpdate clears
    // the target in each step that gets that far.
    if (PlayerManager* hub = player.Get(); hub && hub->weaponManager) _laser = hub->weaponManager->laserBeam;
    _detectorLayer = engine::LayerMask::NameToLayer(kDetectorLayer);
}

void PlayerDetector::Start() {
    // Ends with the component: a remote copy's hub destroys the detector alone.
    engine::Timing::Run(WaitForGameManager()).CancelWith(*this);
}

engine::Sequence PlayerDetector::WaitForGameManager() {
    while (!match::GameManager::Instance.Get().Get()) co_await engine::Frames(2);
    // Until this runs auto aim counts as off, so an avatar caught earlier gets
    // targetPlayerAvailable = false.
    isAutoAimEnabled = match::GameManager::Instance.Get()->AutoAimOn();
}

// The next ray that meets the same avatar counts as a new catch, so CanFire is asked again.
void PlayerDetector::ClearDetector() {
    targetPlayer = nullptr;
    targetPlayerAvailable = false;
    canFire = false;
    playerPakdayo = false;
    targetPlayerHashCode = 0;
}

void PlayerDetector::ReportCatch() {
    if (PlayerManager* hub = player.Get(); hub && targetPlayer) hub->PlayerPakdayo(*targetPlayer);
}

// Without automatic fire the step ends before anything is cleared, so the last target's fields
// keep their values.
void PlayerDetector::FixedUpdate() {
    PlayerManager* hub = player.Get();
    if (!hub || !hub->autoFireRequired) return;
    if (!hub->IsLocalPlayer() || !hub->IsAlive()) {
        ClearDetector();
        return;
    }
    weapons::LaserBeam* laser = _laser.Get();
    engine::Camera* camera = laser ? laser->raycastCamera.Get() : nullptr;
    if (!camera) {
        ClearDetector();
        return;
    }
    // Through the screen centre of the cross-hair, as far as the laser reaches and a little more.
    _ray = laser->GetCorrectRay();
    // A laser range of 100 gives a ray of 300.
    const float range = laser->range + ExtraRange;
    engine::RaycastHit hit;
    // Only one hit is examined, so a solid collider in the mask that stands before an avatar hides
    // it; triggers do not.
    if (!engine::Physics::Raycast(_ray.origin, _ray.direction, hit, range, mask,
                                  engine::QueryTriggerInteraction::Ignore) ||
        !hit.collider) {
        ClearDetector();
        return;
    }
    engine::Transform& hitRoot = hit.collider->GetTransform().Root();
    // Tested before the layer: a first catch needs the detector layer, but afterwards any collider
    // under the same root holds the target. CanFire and the turning pull are not worked out again
    // meanwhile.
    if (PlayerManager* current = targetPlayer.Get(); current && &current->GetTransform().Root() == &hitRoot) {
        if (playerPakdayo) ReportCatch();
        return;
    }
    if (hit.collider->Object().Layer() != _detectorLayer || !hub->playerObjectProvider) {
        ClearDetector();
        return;
    }
    // The lookup goes by name, so the root object's name must be the one the provider knows the
    // avatar by.
    PlayerManager* caught = hub->playerObjectProvider->GetPlayer(hitRoot.Object().Name());
    if (!caught) {
        ClearDetector();
        return;
    }
    targetPlayer = caught;
    canFire = hub->playerAbilityParameters && hub->playerAbilityParameters->CanFire(hub, caught);
    targetPlayerHashCode = caught->myHashCode;
    // Needs canFire from just above. With auto aim off an enemy still has canFire = true, yet the
    // null head below releases any pull towards an earlier target.
    targetPlayerAvailable = canFire && isAutoAimEnabled;
    if (hub->playerRotation) hub->playerRotation->SetTargetPlayer(targetPlayerAvailable ? caught->head.Get() : nullptr);
    playerPakdayo = true;
    ReportCatch();
}

// Unlike ClearDetector this also ends the turning pull, which would otherwise stay on the head of
// an avatar that has left.
void PlayerDetector::PlayerLeft(PlayerManager& leaving) {
    if (targetPlayer.Get() != &leaving) return;
    targetPlayer = nullptr;
    targetPlayerAvailable = false;
    if (PlayerManager* hub = player.Get(); hub && hub->playerRotation) hub->playerRotation->SetTargetPlayer(nullptr);
}

// --- RendererVisibilityManager -------------------------------------------------------------

void RendererVisibilityManager::Start() {
    foundation::CoroutineHandleExtensions::CancelWithDestroy(StartAfterTwoFrames(), Object());
}

engine::Sequence RendererVisibilityManager::StartAfterTwoFrames() {
    // During these frames hasGameManager is still false, so LateUpdate reports nothing to the
    // local player.
    co_await engine::Frames(2);
    PlayerManager* hub = player.Get();
    if (hub && hub->playerHighlighter) {
        _highlighter = hub->playerHighlighter;
        _highlighterTaken = true;
    }
    // Both start switched off; LateUpdate switches them on in the first frame in which the living
    // avatar is visible, and that raises visibilityChanged.
    if (animator) animator->SetEnabled(false);
    if (aimik) aimik->SetEnabled(false);
    hasGameManager = match::GameManager::Instance.Get().Get() != nullptr;
    isLocalPlayer = hub && hub->playerId && hub->playerId->IsLocalPlayer();
}

const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& RendererVisibilityManager::BodySkins() const {
    if (PlayerHighlighter* highlighter = _highlighter.Get()) return highlighter->skinnedMeshes;
    return bodySkins;
}

void RendererVisibilityManager::LateUpdate() {
    visible = false;
    // One visible mesh is enough. Inactive outfit parts are skipped, so they cannot keep the
    // avatar in view.
    for (const engine::Ref<engine::SkinnedMeshRenderer>& skin : BodySkins()) {
        if (skin && skin->Object().ActiveInHierarchy() && skin->isVisible()) {
            visible = true;
            break;
        }
    }
    PlayerHighlighter* highlighter = _highlighter.Get();
    // A reference, so the writes below land in the highlighter's own flag when it exists.
    bool& inView = highlighter ? highlighter->visible : _ownInViewFlag;
    const bool report = hasGameManager && !isLocalPlayer;
    // Only changes are reported: hidden, visible, visible, hidden gives one true and one false.
    if (visible && !inView) {
        inView = true;
        if (report) SetAutoFireRequired(true);
    } else if (!visible && inView) {
        inView = false;
        if (report) SetAutoFireRequired(false);
    }
    PlayerManager* hub = player.Get();
    // A dead avatar's animator keeps its state, while the reports above go on.
    if (!hub || !hub->IsAlive()) return;
    // The animator's own state is the memory here; without an animator the aim solver is not
    // switched either.
    if (animator && animator->Enabled() != visible) {
        animator->SetEnabled(visible);
        if (aimik) aimik->SetEnabled(visible);
        visibilityChanged();
    }
}

void RendererVisibilityManager::SetAutoFireRequired(bool required) {
    match::GameManager* controller = match::GameManager::Instance.Get().Get();
    PlayerManager* local = controller ? controller->LocalPlayer() : nullptr;
    if (local && player) local->PlayerVisible(*player, required);
}

}  // namespace player
