#pragma once
// The bot package's own damage model, for characters a scene builds with it (the game's bots are
// player characters and use the player's health instead). Hit boxes on the body parts scale the
// damage that bullets and explosions send them by message and pass it to the character's health,
// which keeps health and regrowing shields, makes the brain leave cover, dodge or stagger, and
// kills the character. A dismemberment part changes a hard-hit body part's look at death.
//
// Messages answered: "Damage" (float) by HealthScript and HitBox; "SingleHitBoxDamage" (float), the
// explosion route that hurts a character once a frame however many of its parts it reaches, by
// HealthScript and HitBox; "OnAIDeath" by DismembermentScript, which HealthScript broadcasts over
// its character in the frame of the killing hit.

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class Animator;
class Collider;
class Material;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace engine

namespace bots {

class BaseScript;
class GunScript;
class RotateToAimGunScript;
class TargetScript;

/// One character's health and shields. Alive while enabled; the death disables it.
class HealthScript : public engine::Behaviour {
public:
    float health = 100;                      ///< dies at 0 or less after a hit
    float shields = 25;                      ///< below 0 becomes 0.1 when created
    float maxShields = 10;                   ///< the starting shields, taken when created
    bool shieldsBlockDamage = false;         ///< shields absorb damage before health
    float timeBeforeShieldRegen = 5;         ///< seconds without damage before shields regrow
    float currentTimeBeforeShieldRegen = 0;  ///< seconds
    float shieldRegenRate = 10;              ///< shield points per second
    engine::Ref<TargetScript> myTargetScript;
    engine::Ref<BaseScript> myAIBaseScript;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;       ///< made non-kinematic at death
    std::vector<engine::Ref<engine::Collider>> collidersToEnable;  ///< enabled at death
    engine::Ref<RotateToAimGunScript> rotateToAimGunScript;        ///< disabled at death
    engine::Ref<engine::Animator> animator;  ///< frozen at death unless the death animation is used
    engine::Ref<GunScript> gunScript;        ///< disabled at death
    bool beenHitYetThisFrame = false;        ///< an explosion hit was taken this frame
    float staggerThreshhold = 1;             ///< a hit must be larger than this to stagger
    bool canStagger = false;
    float staggerOdds = 0.5f;           ///< 0..1
    float timeTillNextStagger = 1;      ///< seconds; a stagger needs it below 0
    float timeBetweenNextStaggers = 1;  ///< seconds
    bool useDeathAnimation = false;     ///< send "PlayDeathAnimation" instead of freezing the animator

    HealthScript();

    void Awake() override;
    /// Counts down the regrowth and stagger waits and regrows the shields.
    void Update() override;

    /// A bullet's hit: the senses look round, the brain may dodge.
    void Damage(float damage);
    /// An explosion's hit: at most one a frame counts.
    engine::Sequence SingleHitBoxDamage(float damage);
    void ReduceHealthAndShields(float damage);

private:
    void OnSingleHitBoxDamageMessage(float damage);
    static engine::Sequence SingleHit(engine::Ref<HealthScript> self, float damage);
    void DeathCheck();
    void Kill();
};

/// A body part: scales ordinary damage and hands it to its character's health.
class HitBox : public engine::Behaviour {
public:
    float damageMultiplyer = 1;                  ///< on ordinary damage only
    engine::Ref<engine::Rigidbody> myRigidBody;  ///< found when created
    engine::Ref<HealthScript> myScript;
    bool canDoSingleHealthBoxDamage = true;  ///< explosions go through the once-a-frame route
    float damageTakenThisFrame = 0;          ///< multiplied damage received during this frame

    HitBox();

    void Awake() override;

    void ApplyDamage(float damage) { Damage(damage); }
    void ApplyDamage(float damage, float force, engine::Vector3 dir) { Damage(damage, force, dir); }
    void Damage(float damage);
    /// Also pushes the body part along `dir` by `force`, one frame later.
    void Damage(float damage, float force, engine::Vector3 dir);
    /// Explosion damage: the multiplier does not apply.
    void SingleHitBoxDamage(float damage);
    /// Holds `d` in damageTakenThisFrame for one frame.
    engine::Sequence StoreDamageTakenRecently(float d);
    /// Gives the body an impulse of `fv` one frame later.
    engine::Sequence AddForceVector(engine::Vector3 fv);
};

/// Gives a body part torn materials and an effect when the character dies of a hard hit to it.
class DismembermentScript : public engine::Behaviour {
public:
    bool isEnabled = true;
    engine::Ref<HitBox> myHitBox;
    float damageMinimum = 1;                                     ///< damage of the last frame must exceed it
    std::vector<std::shared_ptr<engine::Material>> materialSet;  ///< replaces the renderer's materials
    engine::Ref<engine::SceneObject> effect;                     ///< template made at the spawn point
    engine::Ref<engine::SkinnedMeshRenderer> myRenderer;
    engine::Ref<engine::Transform> effectSpawn;  ///< the body part itself when unset
    bool shouldParentEffectToSpawn = false;

    DismembermentScript();

    void OnAIDeath();
};

}  // namespace bots
