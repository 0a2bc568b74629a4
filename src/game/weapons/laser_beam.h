#pragma once
// LaserBeam: the local player's aim laser. It fires by itself at an enemy under the cross-hair
// when automatic fire is on and allowed.

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace weapons {

class LaserBeam : public engine::Behaviour {
public:
    /// Raised every time the component is disabled.
    engine::Event<void()> scriptDisable;
    /// The camera the laser's rays start from (the visible character model's camera).
    engine::Ref<engine::Camera> raycastCamera;

    void OnDisable() override { scriptDisable(); }

    /// Whether the laser fires by itself when it detects an enemy (the match's auto-fire setting).
    void SetIsAutoFireOn(bool on) { isAutoFireOn_ = on; }
    bool IsAutoFireOn() const { return isAutoFireOn_; }
    /// Whether the laser may fire by itself at a detected target.
    void SwitchAutoFireOn(bool allowed) { autoFireAllowed_ = allowed; }
    bool AutoFireAllowed() const { return autoFireAllowed_; }

    // TODO: issue 6 casts the ray, reports hits to the hub's OnLaserHitSomething and draws the
    // cross-hair; until then these do nothing.
    /// Hides the cross-hair while the world map is open and shows it again after.
    void OnMinimapSwitched(bool mapOpen) {}
    /// Hides the aim cross-hair.
    void OnPlayerDied() {}
    /// Shows the aim cross-hair again.
    void OnPlayerRespawned() {}

private:
    bool isAutoFireOn_ = false;
    bool autoFireAllowed_ = false;
};

}  // namespace weapons
