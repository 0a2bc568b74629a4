#pragma once
// The crosshair in the middle of the local player's view: it opens up while the movement stick is
// held and pulses and jitters with every hit-scan shot. Whether it shows is the aim laser's call.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

namespace weapons {
class raycastfire;
}

namespace hud {

class CrosshairController : public foundation::BehaviourBase {
public:
    engine::Ref<engine::RectTransform> normalCrossHair;
    engine::Ref<engine::RectTransform> fireCrossHair;
    engine::Ref<engine::Animator> normalCrosshairAnimator;  ///< bools "move" and "fire"
    engine::Ref<engine::Animator> fireCrosshairAnimator;    ///< trigger "fire"
    /// The shooters whose shots the crosshair follows; either may be missing.
    engine::Ref<weapons::raycastfire> fpsRaycastfire;
    engine::Ref<weapons::raycastfire> tpsRaycastfire;
    /// The line pieces; the first four (up, down, left, right) jitter.
    std::vector<engine::Ref<engine::RectTransform>> crossHairTransforms;
    float randomizerValue = 2;  ///< canvas units, the largest jitter of a shot
    int moveId = 0;             ///< animator ids of "move" and "fire"
    int fireId = 0;
    std::string fire = "fire";  ///< the fire crosshair's trigger

    void Awake() override;
    /// Follows the movement stick.
    void Start() override;
    /// Follows the shooters; the spread catches up with the stick.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Jitters the pieces after a shot.
    void LateUpdate() override;

    void OnFire();
    void OnPointerDownEvent();
    void OnPointerUpEvent();
    /// The fire animation ended.
    void FireStopped();

private:
    /// Subscribes to (or leaves) the HUD movement stick's press and release.
    void FollowStick(bool on);

    std::shared_ptr<std::function<void()>> pressToken_, releaseToken_;  ///< the stick subscriptions
    bool moving_ = false;                                               ///< the movement stick is held
    bool shot_ = false;                                                 ///< a shot since the last frame
    float jitter_ = 0;                                                  ///< this frame's jitter
};

/// On the animated crosshair: hands the fire animation's end event to the controller.
class CrosshairEventDispatcher : public engine::Behaviour {
public:
    engine::Ref<CrosshairController> crosshairController;

    /// Answers the animation event "FiringStopped".
    CrosshairEventDispatcher();

    void FiringStopped();
};

}  // namespace hud
