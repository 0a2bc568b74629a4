#pragma once
// What the local player is looking at. RendererVisibilityManager, on every avatar, finds out
// whether any outfit mesh of the avatar is on screen; while none is, the avatar's animator and
// aim solver pause, and every change is reported to the local player, whose list of avatars in
// view switches its automatic fire. PlayerDetector, on the local player only, casts a ray through
// the cross-hair in each physics step while automatic fire is wanted and makes the avatar whose
// aim target it meets the target: its name shows, the game mode decides whether it may be fired
// at, and with auto aim the local player's turning is pulled towards it.

#include <cstdint>
#include <vector>

#include "engine/anim/aim_ik.h"
#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/foundation/behaviour_base.h"

namespace weapons {
class LaserBeam;
}

namespace player {

class PlayerManager;
class PlayerHighlighter;

class PlayerDetector : public foundation::BehaviourBase {
public:
    int mask = -1;  ///< layers the ray can hit
    engine::Ref<PlayerManager> player;
    bool isAutoAimEnabled = false;
    engine::Ref<PlayerManager> targetPlayer;
    std::uint64_t targetPlayerHashCode = 0;
    bool targetPlayerAvailable = false;  ///< may be fired at and auto aim is on
    bool canFire = false;
    bool playerPakdayo = false;  ///< a target is caught

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    /// An avatar left the match: forget it when it is the target.
    void PlayerLeft(PlayerManager& leaving);
    /// Forgets the target; the turning pull stays.
    void ClearDetector();

    static constexpr float ExtraRange = 200;  ///< beyond the laser's range

private:
    engine::Sequence WaitForGameManager();
    void ReportCatch();

    engine::Ref<weapons::LaserBeam> _laser;
    engine::Ray _ray;
    int _detectorLayer = -1;
};

class RendererVisibilityManager : public foundation::BehaviourBase {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AimIK> aimik;
    engine::Ref<PlayerManager> player;
    /// Until start, an own list; then the highlighter's, so meshes added later count.
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> bodySkins;
    bool hasGameManager = false;
    bool isLocalPlayer = false;
    bool visible = true;
    /// Raised when the animator is switched.
    engine::Event<void()> visibilityChanged;

    void Start() override;
    void LateUpdate() override;

    /// Tells the local player that this avatar came into view (true) or left it.
    void SetAutoFireRequired(bool required);
    const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& BodySkins() const;

private:
    engine::Sequence StartAfterTwoFrames();

    engine::Ref<PlayerHighlighter> _highlighter;
    bool _highlighterTaken = false;
    bool _ownInViewFlag = false;  ///< stands in for the highlighter's flag when there is none
};

}  // namespace player
