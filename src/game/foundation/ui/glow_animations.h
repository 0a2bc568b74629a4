#pragma once
// Glows on menu buttons and banners. JoinAnimation slides a glow image from side to side, mirrored
// at each end (menu scene only: its sprite goes through the menu hub). UIAnimations sweeps a glow
// across and back and/or pulses its image's alpha, pausing after every `glowCount` pulses. Both
// start when shown and stop and reset when hidden.

#include <string>

#include "engine/core/tween.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"

namespace foundation {

class JoinAnimation : public engine::Behaviour {
public:
    std::string spritePath = "UI/Glow";
    float destinationValue = 195;  ///< local x of the far end, canvas units
    float startValue = -195;       ///< local x of the near end, canvas units
    float glowMovementTime = 5;    ///< seconds a slide
    float glowMovementDelay = 0;   ///< seconds at each end
    bool looping = true;
    bool glowMovementStart = false;
    engine::Ref<engine::Image> Glowimage;

    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float kRestY = -28.5f;  ///< local y the glow rests at when hidden
    void MoveToDestination();
    void MoveToStartPoint();
    engine::TweenHandle toDestination_, toStart_;
};

class UIAnimations : public engine::Behaviour {
public:
    float destinationValue = 195;  ///< local x the sweep ends at, canvas units
    float startValue = -195;       ///< local x it returns to
    float glowMovementSpeed = 1;   ///< seconds a sweep
    float glowMovementDelay = 4;   ///< seconds between sweeps
    bool looping = true;           ///< false: one sweep, then the object hides
    bool GlowMoving = false;       ///< sweep
    bool Glowing = false;          ///< pulse
    float glowingSpeed = 0;        ///< seconds of each half pulse
    float glowingDelay = 0;        ///< seconds of the pause after `glowCount` pulses
    float maxAlpha = 1;
    float minAlpha = 0;
    int glowCount = 0;     ///< pulses between pauses; 0 never pauses
    int glowingcount = 1;  ///< pulses since the last pause, counting from 1
    bool glowMovementStart = false;
    bool glowingStart = false;
    engine::Ref<engine::Image> Glowimage;

    void OnEnable() override;
    void OnDisable() override;
    /// Fades to the low alpha, then on to Glowdown (after the pause once `glowCount` pulses are done).
    void GlowUp() { GlowUp(this); }
    /// Fades to the high alpha, then on to GlowUp.
    void Glowdown() { Glowdown(this); }

private:
    using Self = engine::Ref<UIAnimations>;
    static constexpr float kReturnTime = 0.1f;  ///< seconds of the jump back to the start
    // Each step holds the component weakly: a step whose component went does nothing.
    static void Sweep(const Self& self);
    static void Return(const Self& self);
    static void GlowUp(const Self& self);
    static void Glowdown(const Self& self);
    void SetAlpha(float a);
    engine::TweenHandle sweep_, return_, glowUp_, glowDown_;
};

}  // namespace foundation
