#pragma once
// Turntables of the menu previews. RotationGun keeps the weapon turning and lets the stick speed
// it up or turn it back; RotationPlayer turns the character only while the stick is held and lets
// it coast to a stop after.

#include <string>

#include "engine/scene/object.h"

namespace foundation {

class RotationGun : public engine::Behaviour {
public:
    float RSpeed = 30;         ///< degrees per second
    int width = 0, hight = 0;  ///< screen pixels, read at start
    float Ratio = 1;           ///< width / height

    void Start() override;
    void Update() override;
};

class RotationPlayer : public engine::Behaviour {
public:
    static constexpr float kSmoothTime = 0.1f;  ///< seconds the coasting takes to settle
    float RSpeed = 30;                          ///< degrees per second
    std::string horizontalString = "Horizontal";
    float cumulativeAxis = 0;  ///< degrees still to turn from the last stick input
    float areVelocity = 0;     ///< of the smoothing
    int width = 0, hight = 0;  ///< screen pixels, read at start
    float Ratio = 1;           ///< width / height

    void Start() override;
    void Update() override;
};

}  // namespace foundation
