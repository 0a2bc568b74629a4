#pragma once
// triggerdamage: the chainsaw blade's damage volume. While the blade runs, everything that stays
// inside its trigger is sent a small "Damage" message in every physics step, scaled by the step's
// time so that steady contact adds up to `damage` per second; a wall or prop shows sparks, a
// player or bot shows blood (a shield takes no damage). Each device runs its own blade; only the
// victim's own device (or the one that runs a bot) lowers health.

#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"

namespace player {
class PlayerHealth;
}

namespace weapons {

/// A value over a particle system's cycle (time 0 to 1): straight between keys, flat outside.
struct EmissionCurve {
    std::vector<std::pair<float, float>> keys;  ///< (time, value), by time

    float Evaluate(float time) const;
};

class triggerdamage : public engine::Behaviour {
public:
    static constexpr std::string_view kImpactSound = "sawimpact";
    static constexpr float kSparkEmission = 20;  ///< times the curve, against walls and props
    static constexpr float kBloodEmission = 8;   ///< times the curve, against players

    float damage = 5;                                ///< per second of contact; the gun's through the scripts
    engine::Ref<engine::Transform> particles;        ///< parent of the spark systems
    engine::Ref<engine::Transform> bloodparticles;   ///< parent of the blood systems
    EmissionCurve curve;                             ///< built when the volume first runs
    bool setOn = false;                              ///< the blade cuts
    engine::Ref<engine::SceneObject> owner;          ///< the attacking player's root object
    engine::Ref<engine::Transform> lastTouchedRoot;  ///< root of the player last touched
    engine::Ref<player::PlayerHealth> playerHealth;  ///< that player's health; nothing reads it

    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Every spark and blood system at 0 x the curve.
    void SwitchEffectsOff();

private:
    /// The emission of every particle system under `parent`: `multiplier` x the curve.
    static void SetEmission(const engine::Ref<engine::Transform>& parent, float multiplier);
    /// The systems' rates follow the curve over their cycles.
    void FollowCurve(const engine::Ref<engine::Transform>& parent) const;
    void SendDamage(engine::SceneObject& root) const;
    static void PlayImpact();
    static void StopImpact();
};

}  // namespace weapons
