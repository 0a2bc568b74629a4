#pragma once
// Particles for effects: muzzle flashes, sparks, smoke, blood. Simulated every frame on the game
// clock, also headless (so counts and collisions are the same with no window), and drawn as
// camera-facing quads, one batch per system.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

/// A value drawn uniformly between two ends each time a particle is born.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float a, float b) : min(a), max(b) {}
};

struct ParticleBurst {
    float time = 0;  ///< seconds after the start of each cycle
    int count = 10;
    int cycles = 1;          ///< 0 repeats for every loop
    float interval = 0.01f;  ///< seconds between cycles
};

enum class ParticleShape { Cone, Sphere };
enum class SimulationSpace { Local, World };

/// Where a particle hit something, for decals.
struct ParticleCollisionEvent {
    Vector3 point;
    Vector3 normal;
    Vector3 velocity;  ///< at the moment of the hit, world units per second
};

struct Particle {
    Vector3 position;             ///< in the simulation space
    Vector3 velocity;             ///< world units per second, in the simulation space
    float age = 0, lifetime = 1;  ///< seconds
    float size = 1;
    Color color = Color::White();
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem& o);

    // ---- main ----
    float duration = 1;  ///< seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    FloatRange startLifetime{1};
    FloatRange startSpeed{5};
    FloatRange startSize{0.2f};
    Color startColorMin = Color::White(), startColorMax = Color::White();
    float gravityModifier = 0;  ///< times 9.81 units/s^2 downwards
    SimulationSpace simulationSpace = SimulationSpace::Local;

    // ---- emission ----
    float rateOverTime = 10;  ///< particles per second, before the multiplier
    float rateOverTimeMultiplier = 1;
    std::vector<ParticleBurst> bursts;

    // ---- shape ----
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;     ///< cone half-angle, degrees, about +Z
    float shapeRadius = 0.1f;  ///< world units

    // ---- over life ----
    float sizeOverLifeStart = 1, sizeOverLifeEnd = 1;                              ///< multipliers of the start size
    Color colorOverLifeStart = Color::White(), colorOverLifeEnd = Color::White();  ///< multiply the start colour

    // ---- collision ----
    bool collision = false;
    /// Answers whether the segment from -> to hits something, and where. Content wires the physics
    /// ray cast here; unset, particles hit only the planes below.
    std::function<bool(Vector3 from, Vector3 to, ParticleCollisionEvent& hit)> collisionQuery;
    std::vector<Plane> collisionPlanes;
    bool killOnCollision = true;
    float bounce = 0.3f;  ///< kept share of the speed when not killed
    /// Raised for each hit, after the step that found it.
    Event<void(const ParticleCollisionEvent&)> onParticleCollision;
    /// Hits of the last step.
    const std::vector<ParticleCollisionEvent>& CollisionEvents() const { return hits_; }

    void Play();
    /// Stops emitting; living particles finish unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    /// True while playing or while particles live.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    /// Emits `count` particles now.
    void Emit(int count);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    /// Seconds since Play.
    float PlaybackTime() const { return time_; }

    void Advance(float dt) override;
    Bounds GetBounds() const override;
    void Collect(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    void Spawn();
    Vector3 ToWorld(Vector3 p) const;

    std::vector<Particle> particles_;
    std::vector<ParticleCollisionEvent> hits_;
    RandomSource rng_;
    bool playing_ = false;
    bool started_ = false;  ///< the first Advance has looked at playOnAwake
    float time_ = 0, emitDebt_ = 0;
    std::vector<int> burstsDone_;
    std::shared_ptr<Mesh> quads_;
};

}  // namespace engine
