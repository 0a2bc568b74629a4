#pragma once
// LaserBeam: the local player's aiming eye. While another player is in view, or the camera looks
// from the top, it casts a ray every physics step from the aim camera through the centre of the
// on-screen cross-hair; when automatic fire is on and the ray rests on something within the weapon's
// range, it asks the player hub to fire (the hub fires only at a target the game mode allows). It
// also owns whether the cross-hair is shown (never in top view, not after death, not while the large
// map is open) and the visible laser line of the gun in hand. Only the local human player's copy
// keeps it.

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace engine {
class RectTransform;
}

namespace player {
class PlayerManager;
}

namespace weapons {

class LaserBeam : public engine::Behaviour {
public:
    /// Rays reach this far beyond the weapon's range, world units.
    static constexpr float kExtraRayLength = 200;

    float range = 0;  ///< the weapon's range, world units; written by the shot relay
    /// Layers the detection ray can hit.
    int maskForOpponentDetectingRaycast = engine::Physics::DefaultRaycastLayers;
    /// The camera the rays start from; other parts use it as the local player's view camera.
    engine::Ref<engine::Camera> raycastCamera;
    /// The aim cross-hair; the rays pass through its centre.
    engine::Ref<engine::RectTransform> crossHairRectTransform;
    /// The owning hub; when left empty, the hub on the laser's own object.
    engine::Ref<player::PlayerManager> playerManager;
    /// Raised every time the component is disabled.
    engine::Event<void()> scriptDisable;
    /// The player's own automatic-fire switch.
    bool turnAutoFireOn = true;
    engine::RaycastHit _hit;  ///< the last detection (no collider: nothing)
    engine::Ray ray;          ///< the last detection ray
    bool allowExecution = false;
    bool islocalPlayer = false;
    bool isAlive = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override { scriptDisable(); }
    void OnDestroy() override;

    /// The match's automatic-fire setting.
    void SetIsAutoFireOn(bool on) { _isAutoFireOn = on; }
    bool IsAutoFireOn() const { return _isAutoFireOn; }
    /// The hub's automatic-fire switch.
    void SwitchAutoFireOn(bool on) { turnAutoFireOn = on; }
    bool AutoFireAllowed() const { return turnAutoFireOn; }
    /// The visible laser line of the gun in hand; the weapon manager sets it on every change.
    engine::Transform* Line() const { return _line.Get(); }
    void SetLine(engine::Transform* line) { _line = line; }

    /// A request to show or hide the cross-hair; a compulsory one is made even when the status
    /// already matches. Top view always hides it.
    void EnableAimCrossHair(bool enable, bool compulsary);
    /// Switches the cross-hair object, only while the ray rests on something and the map did not
    /// hide it.
    void ChangeAimCrossHairState(bool enable);
    void OnCameraModeChanged() { EnableAimCrossHair(true, true); }
    void OnPlayerDied() { EnableAimCrossHair(false, true); }
    void OnPlayerRespawned() { EnableAimCrossHair(true, true); }
    /// The large map closed (true) or opened (false).
    void OnMinimapSwitched(bool DisableWorldMap);
    /// Shows or hides the laser line, when there is one.
    void EnableLaser(bool isEnable);

    /// The camera ray through the cross-hair's centre (the view's centre without a cross-hair).
    engine::Ray GetCorrectRay() const;
    /// One detection cast, for the local player while alive.
    void ShootRay();
    /// ShootRay once, then one frame; nothing calls it.
    engine::Sequence Shoot();

    bool AimCrossHairCurrentStatus() const { return _aimCrossHairCurrentStatus; }
    bool IsAimCrossHairEnablingAllowed() const { return _isAimCrossHairEnablingAllowed; }
    bool IsAimCrossHairDisabledOnMinimapSwitch() const { return _isAimCrossHairDisabledOnMinimapSwitch; }

private:
    /// Waits for the match controller, takes its automatic-fire setting and follows camera changes.
    engine::Sequence WaitForMatch();
    bool InTopView() const;

    bool _isAutoFireOn = true;
    engine::Ref<engine::Transform> _line;
    bool _isAimCrossHairEnablingAllowed = true;
    bool _aimCrossHairCurrentStatus = true;
    bool _crosshairNextStatus = true;
    bool _isAimCrossHairDisabledOnMinimapSwitch = false;
    bool _cameraManagerAvailable = false;
};

}  // namespace weapons
