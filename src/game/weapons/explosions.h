#pragma once
// Area damage. explosionForce is the one-shot blast that rockets, gas bombs, grenades, cocktails
// and charges leave where they land: one frame after it is spawned it hurts every registered
// player within its radius once, less with horizontal distance. flamedamage (the flamethrower's
// flame) and GasDamage (the gas bomb's cloud) are lasting volumes that hurt every player standing
// in them at a fixed rate. Sea is a maze's water: it kills the local player or a bot that falls in.
// BloodParticleEffect lays decals where blood lands; pushbodies only holds a setting.
//
// Blasts and volumes run on every device from that device's copy of the projectile or weapon;
// each hands its hit to the player hub, where only the victim's own device lowers health.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"
#include "game/match/player_object_provider.h"

namespace engine {
class Pool;
}
namespace player {
class PlayerManager;
}

namespace weapons {

/// A one-shot blast.
class explosionForce : public engine::Behaviour {
public:
    float radius = 5;            ///< units; the spawner usually replaces it
    float waitTime = 5;          ///< seconds before the object goes back to the pool
    float damage = 150;          ///< at the centre; the spawner usually replaces it
    engine::Vector3 myrotation;  ///< Euler degrees of the world rotation it goes off with
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::SceneObject> owner;  ///< root of the player who caused it
    std::uint8_t sourceWeaponId = 0;
    std::shared_ptr<match::IPlayerObjectProvider> playerObjectProvider =
        std::make_shared<match::PlayerObjectProviderFromGameManager>();

    void Awake() override;
    /// Goes off on the next frame, once the spawner has filled in its values.
    void OnEnable() override;
    void OnDisable() override;
    /// Effect, sound and the hits.
    void Detonate();

private:
    engine::Sequence Explode();
};

/// What the flame and the gas cloud share: the players standing in the trigger, hit every frame.
class DamageVolume : public foundation::BehaviourBase {
public:
    /// Damage rate of every volume, units per second of presence, whatever `damage` says.
    static constexpr float kDamagePerSecond = 800;

    float damage = 5;  ///< handed in by the weapon or bomb; the rate does not use it
    engine::Ref<engine::SceneObject> owner;
    std::uint8_t sourceWeaponId = 0;
    bool selfDamage = true;
    float _deltaTime = 0;
    std::vector<engine::Ref<engine::Transform>> _tempList;            ///< roots of the players inside
    std::vector<engine::Ref<player::PlayerManager>> _tempPlayerList;  ///< their hubs, index for index
    std::shared_ptr<match::IPlayerObjectProvider> playerObjectProvider =
        std::make_shared<match::PlayerObjectProviderFromGameManager>();

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;
    void OnDisable() override;

protected:
    /// False while the volume's own trigger is off.
    virtual bool IsSwitchedOn() const { return true; }

private:
    void Hit(player::PlayerManager& player);
    int IndexOf(const engine::Transform& root) const;
    void RemoveAt(std::size_t index);
};

/// The flamethrower's flame; its scripts switch the trigger and the emitters.
class flamedamage : public DamageVolume {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    engine::Ref<engine::CapsuleCollider> damageCollider;

protected:
    bool IsSwitchedOn() const override;
};

/// The gas bomb's cloud.
class GasDamage : public DamageVolume {};

/// A maze's water: a fall into it kills the local player or a bot, without a killer.
class Sea : public engine::Behaviour {
public:
    std::shared_ptr<match::IPlayerObjectProvider> playerObjectProvider =
        std::make_shared<match::PlayerObjectProviderFromGameManager>();

    void OnTriggerEnter(engine::Collider& other) override;
};

/// Lays a blood decal where a blood particle lands; at most ten are out at a time.
class BloodParticleEffect : public engine::Behaviour {
public:
    static constexpr int kMaxDecals = 10;

    engine::Ref<engine::SceneObject> bloodDecal;
    engine::Ref<engine::ParticleSystem> particleSystem;
    std::vector<engine::ParticleCollisionEvent> _collisionEvents;
    int totalCollisions = 0;
    engine::Ref<engine::Pool> pool;
    engine::Ref<engine::Transform> decal;  ///< the decal laid last

    void OnEnable() override;
    void OnDisable() override;
    void OnParticleCollision(const engine::ParticleCollisionEvent& hit);

private:
    bool _subscribed = false;
};

/// A push strength kept for the scene; it does nothing itself.
class pushbodies : public engine::Behaviour {
public:
    float pushPower = 2;
};

}  // namespace weapons
