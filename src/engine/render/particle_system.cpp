/*
 * Simulates particles on the CPU and draws them as camera-facing quads. Advance ages, moves and
 * collides the living particles, then emits new ones by rate and by bursts, and last reports the
 * collisions. Positions and velocities are kept in the space named by simulationSpace, and ToWorld
 * converts positions for collision, bounds and drawing. Collect rebuilds one quad mesh in world
 * space from the present particles, for the camera it is given.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/device.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;  ///< units per second squared
}

ParticleSystem::ParticleSystem() {
    AdvancesEachFrame();
    // Each system takes its seed from the device's random stream, so creating one more system
    // shifts the seeds of those made after it.
    if (Device* d = Device::CurrentOrNull()) rng_.Seed(d->Rng().Next());
}

// Settings are copied one by one, so a new setting must be added to this list or copies will lose
// it. Clock, burst counts and quad mesh are left out on purpose: a shared mesh would be
// overwritten by both systems.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      maxParticles(o.maxParticles),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColorMin(o.startColorMin),
      startColorMax(o.startColorMax),
      gravityModifier(o.gravityModifier),
      simulationSpace(o.simulationSpace),
      rateOverTime(o.rateOverTime),
      rateOverTimeMultiplier(o.rateOverTimeMultiplier),
      bursts(o.bursts),
      shape(o.shape),
      shapeAngle(o.shapeAngle),
      shapeRadius(o.shapeRadius),
      sizeOverLifeStart(o.sizeOverLifeStart),
      sizeOverLifeEnd(o.sizeOverLifeEnd),
      colorOverLifeStart(o.colorOverLifeStart),
      colorOverLifeEnd(o.colorOverLifeEnd),
      collision(o.collision),
      collisionQuery(o.collisionQuery),
      collisionPlanes(o.collisionPlanes),
      killOnCollision(o.killOnCollision),
      bounce(o.bounce),
      onParticleCollision(o.onParticleCollision) {
    // A copy starts fresh: no particles, its own random stream.
    if (Device* d = Device::CurrentOrNull()) rng_.Seed(d->Rng().Next());
}

void ParticleSystem::Play() {
    // Calling Play while playing changes nothing in the clock; after a stop it starts again from
    // zero. Living particles stay in both cases.
    if (!playing_) {
        time_ = 0;
        emitDebt_ = 0;
        burstsDone_.assign(bursts.size(), 0);
    }
    playing_ = true;
    started_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // Marks the start as dealt with, so a Stop before the first Advance keeps playOnAwake from
    // starting the system.
    started_ = true;
    if (clear) particles_.clear();
}

Vector3 ParticleSystem::ToWorld(Vector3 p) const {
    return simulationSpace == SimulationSpace::Local ? GetTransform().TransformPoint(p) : p;
}

// Particles beyond maxParticles are dropped, not saved up for later.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // A range with equal ends draws no random number, so changing a range can shift the values
    // that follow it in the stream.
    auto pick = [&](FloatRange r) { return r.min == r.max ? r.min : rng_.Range(r.min, r.max); };
    Vector3 dir, pos;
    if (shape == ParticleShape::Sphere) {
        dir = rng_.OnUnitSphere();
        // The cube root spreads points evenly through the volume: a draw of 0.125 gives half the
        // radius, which encloses an eighth of the sphere.
        pos = dir * (shapeRadius * std::cbrt(rng_.Value()));
    } else {
        // Uniform over the cone's cap of half-angle shapeAngle about +Z.
        float cosMax = std::cos(std::clamp(shapeAngle, 0.f, 90.f) * Mathf::Deg2Rad);
        // Equal steps in z cover equal areas of a sphere. At 60 degrees cosMax is 0.5, so z runs
        // from 0.5 to 1; at 0 degrees z is 1 and the direction is straight along +Z.
        float z = 1 - rng_.Value() * (1 - cosMax);
        float phi = rng_.Value() * 2 * Mathf::PI;
        float s = std::sqrt(std::max(0.f, 1 - z * z));
        dir = {s * std::cos(phi), s * std::sin(phi), z};
        Vector2 disc = rng_.InsideUnitCircle() * shapeRadius;
        pos = {disc.x, disc.y, 0};
    }
    Particle p;
    p.position = pos;
    p.velocity = dir * pick(startSpeed);
    // World-space particles go through the transform once, here, and do not follow it later; local
    // ones keep following it.
    if (simulationSpace == SimulationSpace::World) {
        p.position = GetTransform().TransformPoint(pos);
        p.velocity = GetTransform().TransformDirection(p.velocity);
    }
    // The floor keeps Collect's age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-3f, pick(startLifetime));
    p.size = pick(startSize);
    p.color = Color::Lerp(startColorMin, startColorMax, rng_.Value());
    particles_.push_back(p);
}

void ParticleSystem::Advance(float dt) {
    // Waiting for the first Advance lets code change playOnAwake and other settings after
    // construction.
    if (!started_) {
        started_ = true;
        if (playOnAwake) Play();
    }
    hits_.clear();
    if (dt <= 0) return;
    // Age and move what lives.
    Vector3 gravity = Vector3::Down() * (kGravity * gravityModifier);
    if (simulationSpace == SimulationSpace::Local) gravity = GetTransform().InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and `i` stays, so the moved one is handled next.
            // Particle order is therefore not kept.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        Vector3 next = p.position + p.velocity * dt;
        bool killed = false;
        if (collision) {
            Vector3 from = ToWorld(p.position), to = ToWorld(next);
            ParticleCollisionEvent hit;
            bool struck = collisionQuery && collisionQuery(from, to, hit);
            for (const Plane& plane : collisionPlanes) {
                // The query goes before the planes, and among planes the first one crossed in list
                // order wins, not the nearest.
                if (struck) break;
                float a = plane.GetDistanceToPoint(from), b = plane.GetDistanceToPoint(to);
                if (a >= 0 && b < 0) {
                    // The distances give the crossing point: 0.3 in front and 0.1 behind puts it
                    // 0.3 / 0.4, or 75%, along the step. Just crossings from front to back count.
                    hit.point = Vector3::LerpUnclamped(from, to, a / (a - b));
                    hit.normal = plane.normal;
                    struck = true;
                }
            }
            if (struck) {
                Vector3 worldVelocity = simulationSpace == SimulationSpace::Local
                                            ? GetTransform().TransformDirection(p.velocity)
                                            : p.velocity;
                hit.velocity = worldVelocity;
                hits_.push_back(hit);
                if (killOnCollision) {
                    killed = true;
                } else {
                    Vector3 reflected = Vector3::Reflect(worldVelocity, hit.normal) * bounce;
                    p.velocity = simulationSpace == SimulationSpace::Local
                                     ? GetTransform().InverseTransformDirection(reflected)
                                     : reflected;
                    // The particle stops at the hit point for this step; the rest of its movement
                    // is dropped.
                    next = simulationSpace == SimulationSpace::Local ? GetTransform().InverseTransformPoint(hit.point)
                                                                     : hit.point;
                }
            }
        }
        if (killed) {
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.position = next;
        ++i;
    }
    // Emit for the time that passed.
    if (playing_) {
        float before = time_;
        time_ += dt;
        emitDebt_ += std::max(0.f, rateOverTime * rateOverTimeMultiplier) * dt;
        // A hair of slack so that 50 steps of 0.2 particles make 10, not 9.
        int n = static_cast<int>(emitDebt_ + 1e-4f);
        // The slack can round up, as when 0.99995 emits one particle, so the remainder is held at
        // zero or above.
        emitDebt_ = std::max(0.f, emitDebt_ - static_cast<float>(n));
        // New particles come after the movement pass, so they stay at their spawn point with age 0
        // until the next Advance.
        Emit(n);
        // Bursts added during play get a count of zero here.
        burstsDone_.resize(bursts.size(), 0);
        for (std::size_t b = 0; b < bursts.size(); ++b) {
            const ParticleBurst& burst = bursts[b];
            // Within the current cycle: time measured from its start.
            float cycleStart = loop && duration > 0 ? std::floor(before / duration) * duration : 0;
            // Catches up on all firings due in this step. With time 0.5, interval 0.25 and three
            // cycles, a step ending at 0.8 fires those at 0.5 and 0.75 and leaves the one at 1.0.
            // Zero cycles means no limit.
            while (burst.cycles == 0 || burstsDone_[b] < burst.cycles) {
                float at = cycleStart + burst.time + static_cast<float>(burstsDone_[b]) * burst.interval;
                if (at >= time_) break;
                Emit(burst.count);
                ++burstsDone_[b];
                // With no interval the due time would not move past time_, and the loop would not
                // end.
                if (burst.cycles == 0 && burst.interval <= 0) break;
            }
        }
        if (duration > 0 && time_ >= duration) {
            if (loop) {
                // A new cycle starts its bursts afresh.
                time_ = std::fmod(time_, duration);
                std::fill(burstsDone_.begin(), burstsDone_.end(), 0);
            } else {
                playing_ = false;
            }
        }
    }
    if (!hits_.empty()) {
        // Handlers run once the particle list is settled, so they may emit or stop without
        // upsetting the loop above; the copy keeps this loop valid if hits_ changes meanwhile.
        auto hits = hits_;
        for (const auto& h : hits) onParticleCollision(h);
    }
}

Bounds ParticleSystem::GetBounds() const {
    Vector3 origin = GetTransform().Position();
    if (particles_.empty()) return {origin, {0.1f, 0.1f, 0.1f}};
    Bounds b{ToWorld(particles_[0].position), {}};
    float grow = 0;
    for (const Particle& p : particles_) {
        b.Encapsulate(ToWorld(p.position));
        grow = std::max(grow, p.size * std::max(sizeOverLifeStart, sizeOverLifeEnd));
    }
    b.extents += Vector3{grow, grow, grow} * 0.5f;
    return b;
}

void ParticleSystem::Collect(const Camera& camera, std::vector<DrawItem>& out) {
    if (particles_.empty() || sharedMaterials.empty() || !sharedMaterials[0]) return;
    if (!quads_) quads_ = std::make_shared<Mesh>();
    Mesh& m = *quads_;
    const Transform& cam = camera.GetTransform();
    Vector3 right = cam.Right(), up = cam.Up(), back = -cam.Forward();
    const Vector3 eye = cam.Position();
    const float keep = camera.nearClipPlane * 2;  ///< how near the eye a pulled billboard may come
    m.vertices.clear();
    m.normals.clear();
    m.uv.clear();
    m.colors.clear();
    auto& idx = m.submeshes[0];
    idx.clear();
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        float size = p.size * Mathf::Lerp(sizeOverLifeStart, sizeOverLifeEnd, t) * 0.5f;
        Color c = p.color * Color::Lerp(colorOverLifeStart, colorOverLifeEnd, t);
        Vector3 centre = ToWorld(p.position);
        // The billboard stands at the front of its particle rather than through its middle, so
        // that a wall or the ground a puff reaches into cuts no hard straight edge across it.
        // Shrunk by as much as it came nearer, it covers the same pixels as before.
        if (camera.orthographic) {
            // Size does not depend on depth in an orthographic view, so no shrinking is needed.
            centre += back * size;
        } else {
            const Vector3 toEye = eye - centre;
            const float distance = toEye.Magnitude();
            // `size` is half the quad's width here. With size 1, keep 0.6 and distance 5 the pull
            // is 1 and the size becomes 0.8; at distance 1 the pull is 0.4 and the size 0.6.
            // Nearer than `keep` there is no pull, which also avoids dividing by a zero distance.
            const float pull = std::clamp(distance - keep, 0.f, size);
            if (pull > 0) {
                centre += toEye * (pull / distance);
                size *= (distance - pull) / distance;
            }
        }
        Vector3 r = right * size, u = up * size;
        auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {centre - r - u, centre - r + u, centre + r + u, centre + r - u});
        m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        for (int k = 0; k < 4; ++k) {
            m.normals.push_back(back);
            m.colors.push_back(c);
        }
        // The corners run clockwise as the camera sees them, the front side in this engine.
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.Changed();
    // The vertices are already in world space, hence the identity matrix.
    out.push_back({quads_, 0, sharedMaterials[0].get(), Matrix4x4::Identity(), nullptr, true});
}

}  // namespace engine
