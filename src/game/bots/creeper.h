#pragma once
// creeper: a stand-alone melee monster for scenes that hold one. It wanders around where it
// started, turns away from walls ahead, runs at the player once the player is inside its view cone
// and range, stops and plays its attack when close, makes a hurt sound when damaged, and when its
// hit points run out leaves `spawnobject` behind, pushes nearby bodies away from the last hit
// point and removes itself.
//
// It talks to the rest of the game by named messages only: it answers "Damage" (a float) and
// "hitvector" (a point), and the attack animation's event "Attack" sends "Damage" to the player.
//
// Hooks: Awake takes its animator, agent and audio source and finds the player (once); Start keeps
// the start position; Update runs the frame described at Update.

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace bots {

class creeper : public engine::Behaviour {
public:
    float wanderRadius = 10;  ///< units around the start point that wander destinations lie in
    float wanderTimer = 5;    ///< seconds between wander destinations
    float hitpoints = 100;
    engine::Ref<engine::Transform> spawnobject;  ///< template left where the creeper dies
    engine::Ref<engine::NavMeshAgent> agent;
    float walkspeed = 2;  ///< units/s while wandering; also the unit of the animator's "speed"
    float runspeed = 5;   ///< units/s while running at the player
    float timer = 0;      ///< seconds since the last wander destination
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> player;  ///< the first object tagged "Player" when it woke
    float viewangle = 60;                     ///< degrees, half the cone's width
    float viewdistance = 20;                  ///< units
    float attackdistance = 1.5f;              ///< units
    engine::Ref<engine::AudioSource> myaudio;
    /// At least two clips; the one played last waits in slot 0 so it is not drawn twice running.
    std::vector<std::shared_ptr<engine::AudioClip>> hurtSounds;
    float oldhitpoints = 0;             ///< hit points seen in the previous frame
    int mask = -1;                      ///< layers the wall rays test
    float walltreshold = 2;             ///< units, length of the wall rays
    engine::Vector3 hitreactionVector;  ///< world point of the last hit
    engine::Vector3 startposition;

    static constexpr float kAttackDamage = 50;
    static constexpr float kDeathPushRadius = 1;
    static constexpr float kDeathPushForce = 120;
    static constexpr float kWallTurn = 50;      ///< degrees a wall check turns towards
    static constexpr float kWallRayHeight = 1;  ///< units above the feet

    /// Answers the messages "Damage", "hitvector" and "Attack".
    creeper();

    void Awake() override;
    void Start() override;
    /// Animator values, the death step, then the chase or the wander.
    void Update() override;

    /// A hurt sound (when none is playing and hit points are left), then the hit points drop.
    void Damage(float damage);
    void hitvector(engine::Vector3 davector) { hitreactionVector = davector; }
    /// The attack animation's event: "Damage" with 50 up the player's object and its parents.
    void Attack();
    /// One frame of wandering: wall turns, then a new destination every `wanderTimer` seconds.
    void dowander();
    /// A random point within `dist` of `origin`, moved onto the navigation mesh (`origin` itself
    /// when the mesh has no point that near). The mesh has no areas, so the mask is not used.
    engine::Vector3 RandomNavSphere(engine::Vector3 origin, float dist, int layermask);

private:
    void Die();
    void PlayHurtSound();
    void TurnBy(float degrees);
};

}  // namespace bots
