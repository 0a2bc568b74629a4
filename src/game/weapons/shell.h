#pragma once
// Spent cases: ShellCasingBase is the base of every ejected case; `shell` is the plain one, which
// leaps out of the gun, spinning, each time it is taken from the pool.

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class Rigidbody;
}

namespace weapons {

class ShellCasingBase : public foundation::BehaviourBase {};

class shell : public ShellCasingBase {
public:
    engine::Ref<engine::Rigidbody> thisRigidbody;

    /// Starts still, then takes the ejection push and spin over one physics step.
    void OnEnable() override;
    /// Holds the spin to kMaxSpin: the push's torque on so light a body would otherwise turn it
    /// thousands of times a second and throw it through the floor.
    void FixedUpdate() override;

    /// Along the case's own axes: sideways out of the port and up.
    static constexpr engine::Vector3 kEjectForce{30, 80, 0};
    /// About the case's own axes.
    static constexpr engine::Vector3 kEjectTorque{500, 20, 800};
    /// Radians per second: a lively tumble.
    static constexpr float kMaxSpin = 25;
};

}  // namespace weapons
