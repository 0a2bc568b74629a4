#pragma once
// The pointer images of the tutorials and the mission task panel of the tutorial. Each animation
// starts again from the beginning, after its delay, every time its object is shown, and stops
// when hidden: a pending delayed start or loop delay is cancelled then, so a hidden or destroyed
// marker never starts a second animation. Delays, speeds, scales and positions are scene values.

#include <array>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
}

namespace bots {

/// Lists the tasks of mission `missionId` while shown.
class TutorialLoadMission : public engine::Behaviour {
public:
    int missionId = 1;
    engine::Ref<engine::Transform> tutoriScrollRect;  ///< receives one row per task

    void OnEnable() override;
    void OnDisable() override { DispawnTaskBox(); }
    /// Returns every row to the pool "inGame".
    void DispawnTaskBox();
};

/// An arrow that moves back and forth between two local positions.
class TutorialArrowAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    float animationDelay = 0;                               ///< seconds before the first move
    float animationSpeed = 0;                               ///< seconds of one move
    engine::Vector3 startingPosition, destinationPosition;  ///< local

    void OnEnable() override;
    void OnDisable() override;
    void ArrowAnimationStart();
    void ArrowAnimation();

    /// Moves there and back this many times.
    static constexpr int kRepeats = 5000;

private:
    engine::TweenHandle tween_;
    engine::SequenceHandle pending_;
};

/// A circle that swells, fades out, comes back at full size and waits before the next cycle.
class TutorialCircleAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    float animationDelay = 0;  ///< seconds before the first cycle
    float loopDelay = 0;       ///< seconds between cycles
    float animationSpeed = 0;  ///< seconds of the swelling
    float alphaSpeed = 0;      ///< seconds of each fade
    float scale = 1;           ///< size factor at the end of the swelling

    void OnEnable() override;
    void OnDisable() override;
    void CircleAnimationStart();
    /// One cycle; the next follows after `loopDelay`.
    void CircleAnimation();

private:
    void FadeOut();
    void FadeIn();
    engine::TweenHandle swell_, fadeOut_, fadeIn_;
    engine::SequenceHandle pending_;
};

/// Three dots that swell in turn, third to first, then rest.
class TutorialDotArrowAnimation : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::Image>, 3> image;
    float animationDelay = 0;  ///< seconds before the first round
    float loopDelay = 0;       ///< seconds of rest after each round
    float animationSpeed = 0;  ///< seconds each dot stays large
    float scale = 1;           ///< size factor of the large dot

    void OnEnable() override;
    void OnDisable() override;
    /// Sets the sizes of dots 0, 1 and 2.
    void AnimationManager(float first, float second, float third);
    void DotArrowAnimationStart();
    engine::Sequence StartDotArrowAnimation();

private:
    engine::SequenceHandle sequence_;
    engine::SequenceHandle pending_;
};

}  // namespace bots
