#pragma once
// The device's physics world: a Service that steps the simulation in OnFixedStep (after the
// behaviours' FixedUpdate), writes dynamic bodies back to their transforms and then delivers
// trigger and collision callbacks. Colliders, bodies and joints enrol themselves when they are
// made; the world brings its own bodies in line with them before each step and each query.

#include <cstdint>
#include <memory>

#include "engine/core/device.h"
#include "engine/math/vector.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterJoint;

class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The device's world, made on first use.
    static PhysicsWorld& Of(Device& d);
    /// The current device's world.
    static PhysicsWorld& Current() { return Of(Device::Current()); }

    void OnFixedStep() override;
    void OnSceneUnloaded() override;

    void Track(Collider& c);
    void Track(Rigidbody& b);
    void Track(CharacterJoint& j);
    /// Something that decides which bodies exist changed; the next query or step rebuilds.
    void Touch() { dirty_ = true; }

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;

    struct Impl;
    Impl& Inner() { return *impl_; }
    /// Brings bodies and poses in line with the scene (before steps and queries).
    void Sync();

private:
    std::unique_ptr<Impl> impl_;
    bool dirty_ = true;
    std::uint64_t structureSeen_ = 0;  ///< SceneManager::StructureVersion at the last rebuild
};

}  // namespace engine
