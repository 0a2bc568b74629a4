#pragma once
// Small looping and intro animations of menu and HUD elements: a scale pulse, a periodic shake,
// typed-out text and intro moves of listed elements. Each starts when its object is shown and
// stops and goes back to its rest state when hidden.

#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "game/foundation/ui/button_animation.h"

namespace foundation {

/// Pulses its own object's scale between two values, pausing at each end.
class ScaliingAnimation : public engine::Behaviour {
public:
    float maxScalValue = 1;
    float minScaleValue = 1;
    float scallingTime = 0;   ///< seconds a swing
    float delayScalling = 0;  ///< seconds at each end
    bool isLoopScalling = true;
    bool isMinToMax = true;  ///< starts small and grows; false starts large
    EaseType tweenType = EaseType::OutSine;
    bool scalingAllowed = false;
    engine::Ref<engine::SceneObject> objects;  ///< the scaled object: its own

    void OnEnable() override;
    void OnDisable() override;

private:
    void TweenUp();
    void TweenDown();
    void SetScale(float s);
    engine::TweenHandle up_, down_;
};

/// Shakes a rectangle with an elastic swing every few seconds.
class ShakingAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> shakeObject;
    engine::Vector3 destinationValue;  ///< Euler angles the swing reaches
    engine::Vector3 startValue;        ///< Euler angles it starts from and rests at
    float shakingSpeed = 0.5f;         ///< seconds a swing
    int shakingDelay = 4;              ///< whole seconds between bursts
    int shakCount = 3;                 ///< swings there and back per burst

    void OnEnable() override;
    void OnDisable() override;

private:
    void Burst(int delay);
    engine::TweenHandle burst_;
};

/// Types its text out character by character each time it is shown.
class TypeWritterEffect : public engine::Behaviour {
public:
    static constexpr float kStartDelay = 0.2f;  ///< seconds before the first character
    engine::Ref<engine::Text> text;             ///< its own
    float delay = 0.015f;                       ///< seconds a character
    std::string fullText;
    std::string currentText = " ";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence Type();
};

/// One intro move of UIAnimation.
struct PositionAnimationParameters {
    engine::Ref<engine::SceneObject> uiElement;
    EaseType positionTweenType = EaseType::Linear;
    engine::Vector3 currentPosition;  ///< the rest position (local; canvas units for widgets)
    engine::Vector3 destinationPosition;
    float positionAnimationTime = 0;  ///< seconds
    float pAnimationStartDelay = 0;   ///< seconds after the object is shown
};

/// One intro turn of UIAnimation.
struct RotationAnimationParameters {
    engine::Ref<engine::SceneObject> uiElement;
    EaseType rotationTweenType = EaseType::Linear;
    engine::Vector3 destinationRotation;  ///< Euler angles
    engine::Vector3 currentRotation;      ///< Euler angles: the rest rotation
    float rotationAnimationTime = 0;      ///< seconds
    float rAnimationStartDelay = 0;       ///< seconds after the object is shown
};

/// Moves and turns listed elements into place when shown; puts them back (and hides the moved
/// ones) when hidden.
class UIAnimation : public engine::Behaviour {
public:
    std::vector<PositionAnimationParameters> positionParameters;
    std::vector<RotationAnimationParameters> rotationParameters;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Move(std::size_t record);
    void Turn(std::size_t record);
};

}  // namespace foundation
