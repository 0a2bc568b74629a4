#pragma once
// AutoMovimientoMedusa: a decorative object that drifts about on its own. Every 3 to 6 seconds it
// picks a point up to 3 units away on the level of where it is and glides there, each frame
// covering `smoothing` x frame time of the remaining way, so a glide slows as it nears its end and
// is usually cut short by the next destination. It never changes height.
//
// Hooks: Start aims at the current position and starts choosing destinations ("NuevoTarget"),
// which ends for good once the component is found disabled. The glide runs as "Movimiento".

#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace bots {

class AutoMovimientoMedusa : public engine::Behaviour {
public:
    float smoothing = 1;         ///< share of the remaining way covered per second
    engine::Vector3 autotarget;  ///< the current destination

    static constexpr float kWanderReach = 3;    ///< units, per horizontal axis
    static constexpr float kMinChoiceWait = 3;  ///< seconds
    static constexpr float kMaxChoiceWait = 6;  ///< seconds
    static constexpr float kArrivedDistance = 0.05f;

    engine::Vector3 Target() const { return autotarget; }
    /// Stores the destination and replaces the running glide by one towards it.
    void SetTarget(engine::Vector3 value);

    void Start() override;

private:
    engine::Sequence NuevoTarget();
    engine::Sequence Movimiento(engine::Vector3 destination);
};

}  // namespace bots
