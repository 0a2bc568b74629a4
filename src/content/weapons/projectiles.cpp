/*
 * Builds the templates of what weapons launch or leave behind, from blasts, gas and glass shards
 * to rockets, arrows and thrown charges. RegisterWeaponProjectiles gives the device's Resources
 * one builder per template id; a builder makes a root object, puts gameplay scripts and colliders
 * on it where needed, and hangs meshes and emitters on it or on its children. A projectile that
 * ends in another effect loads that effect's template from the same Resources while it is being
 * built. Emitters are described by a Look and made by Emitter. Their sprites are shared across the
 * process, while each emitter gets its own material.
 */
#include "content/weapons/projectiles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/hud/match_hud.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/mesh_kit.h"
#include "engine/render/texture.h"
#include "engine/physics/collider.h"
#include "engine/physics/particle_collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/foundation/constants.h"
#include "game/hud/mini_map.h"
#include "game/weapons/explosions.h"
#include "game/weapons/pool_returns.h"
#include "game/weapons/rockets.h"
#include "game/weapons/thrown_projectiles.h"

namespace content::weapons {

namespace {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
namespace kit = engine::kit;

/// A pooled effect starts clean at every spawn: its emitters restart and its trails forget the
/// last flight. The emitter a blast plays itself (`skip`) is left to it.
class EffectReplay : public engine::Behaviour {
public:
    // Set by BuildBlast alone, to the flash emitter on the blast's root; the other builders leave
    // it unset.
    engine::Ref<engine::ParticleSystem> skip;

    void OnEnable() override {
        // An uncleared trail would still hold points of the last flight and draw a streak from
        // there to the new spawn place.
        for (engine::TrailRenderer* trail : Object().GetComponentsInChildren<engine::TrailRenderer>(true))
            trail->Clear();
        for (engine::ParticleSystem* emitter : Object().GetComponentsInChildren<engine::ParticleSystem>(true)) {
            // Clearing comes before the skip test, so the skipped emitter also loses its old
            // particles; it is just not started here.
            emitter->Clear();
            // A blast's flash is held back twice: it is the skipped emitter, and its playOnAwake
            // is off.
            if (emitter != skip.Get() && emitter->playOnAwake) emitter->Play();
        }
    }
};

/// A white sprite whose alpha `coverage` gives at each point, by its distance from the middle (0 there,
/// 1 at the middle of an edge) and its angle; clamped at the edges, so nothing of one side bleeds
/// into the other.
std::shared_ptr<engine::Texture> Sprite(int size, float (*coverage)(float radius, float angle)) {
    auto texture = std::make_shared<engine::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half added to x and y samples pixel centres, which keeps the sprite symmetric:
            // at size 32 the first column gives u = -0.484 and the last +0.484.
            const float u = (x + 0.5f) / size - 0.5f, v = (y + 0.5f) / size - 0.5f;
            // Doubling the distance makes the middle of an edge 1, but the corners go beyond it,
            // to about 1.37 at size 32. A coverage function may therefore return values below 0 or
            // above 1 and leave the limiting to this clamp.
            const float alpha = std::clamp(coverage(2 * std::sqrt(u * u + v * v), std::atan2(v, u)), 0.f, 1.f);
            texture->SetPixel(x, y, {1, 1, 1, alpha});
        }
    texture->wrap = engine::TextureWrapMode::Clamp;
    texture->Apply();
    return texture;
}

/// Kept once a process: the sprites are the same on every device.
template <float (*coverage)(float, float)>
std::shared_ptr<engine::Texture> Kept(int size) {
    // There is one such pointer per coverage function, and the size is not part of the key: while
    // a sprite lives, a call with another size gets the existing one. Ask for a function at a
    // single size, as Dot and Puff do. Being weak, the pointer lets the texture go with its last
    // user, and the next call draws it again.
    static std::weak_ptr<engine::Texture> shared;
    std::shared_ptr<engine::Texture> sprite = shared.lock();
    // The assignment runs from right to left, so the strong pointer owns the new texture before
    // the weak one is set from it. Stored in the weak pointer alone, the texture would be gone at
    // once.
    if (!sprite) shared = sprite = Sprite(size, coverage);
    return sprite;
}

/// A round spot, solid in the middle and soft at its rim: flashes, sparks, flames and debris.
float DotCoverage(float r, float) { return (1 - r) * 4; }
/// A puff of smoke: thick at its heart, thinning out to nothing well inside its square, its rim a
/// little lumpy so that overlapping puffs read as a cloud and not as discs.
float PuffCoverage(float r, float angle) {
    // The angle is multiplied by whole numbers so that the rim meets itself where atan2 jumps from
    // pi to -pi; a fraction would leave a visible notch there. The two waves together move the rim
    // by at most 0.12 either way.
    const float rim = 1 - 0.07f * std::sin(angle * 5 + 0.4f) - 0.05f * std::sin(angle * 3 - 1.1f);
    // t runs from 1 at the heart to 0 at the rim and stays 0 beyond it.
    const float t = std::clamp(1 - r / (0.94f * rim), 0.f, 1.f);
    // A smoothstep, flat at both ends, so neither the heart nor the rim shows a crease. Its peak
    // alpha is 0.9, and halfway out (t = 0.5) it gives 0.5 * 0.9 = 0.45.
    return t * t * (3 - 2 * t) * 0.9f;
}

// DotCoverage passes 1 up to r = 0.75 and is clamped to solid there; past it the alpha drops
// quickly, to 0.4 at r = 0.9 and 0 at the rim.
std::shared_ptr<engine::Texture> Dot() { return Kept<DotCoverage>(32); }
std::shared_ptr<engine::Texture> Puff() { return Kept<PuffCoverage>(64); }

// Makes a new material at each call, so changing one emitter's or model's material leaves the
// others alone. Models and trails pass no sprite and get a null main texture.
std::shared_ptr<engine::Material> Material(engine::ShaderKind kind, Color color = Color::White(),
                                           std::shared_ptr<engine::Texture> sprite = nullptr) {
    auto m = std::make_shared<engine::Material>(kind, color);
    m->mainTexture = std::move(sprite);
    return m;
}

SceneObject& Child(SceneObject& parent, const char* name, Vector3 at = {}) {
    auto& o = SceneObject::Create(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(at);
    return o;
}

// Takes over the mesh and flat-shades that very object, so pass a freshly made mesh and not one in
// use elsewhere. The shading has to come before the move, which leaves the pointer empty.
void AddModel(SceneObject& o, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    kit::FlatShade(*mesh);
    o.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
}

// Scale applies first, then rotation in degrees, then the offset. The kit's cylinders and cones
// stand along Y, so the rocket and the arrow turn theirs by 90 about X to lay them along +Z, the
// way they fly.
kit::MeshPart Part(std::shared_ptr<engine::Mesh> mesh, Vector3 at, Vector3 euler = {}, Vector3 scale = Vector3::One()) {
    return {std::move(mesh), engine::Matrix4x4::TRS(at, Quaternion::Euler(euler), scale)};
}

/// What one emitter looks like.
struct Look {
    engine::ShaderKind shader = engine::ShaderKind::Additive;
    bool loop = false;
    bool playOnAwake = true;
    float duration = 1;
    // Particles released together at burstAt; 0 means no burst, leaving rate to feed the emitter.
    int burst = 0;
    float burstAt = 0;
    float rate = 0;
    engine::FloatRange lifetime{1}, speed{1}, size{0.2f};
    Color from = Color::White(), to = Color::White();
    // Colour at the end of a particle's life. The default has zero alpha, so a look that sets
    // nothing fades out.
    Color endTint = Color::White().WithAlpha(0);
    // Size at the end of life against the starting size: above 1 the particle swells, below 1 it
    // shrinks.
    float grow = 1;
    // Share of gravity that acts on the particles; a negative value makes them rise, as smoke and
    // flames do.
    float gravity = 0;
    engine::ParticleShape shape = engine::ParticleShape::Sphere;
    float radius = 0.1f;
    float angle = 25;
    // In world space particles stay where they were released while the emitter moves on; otherwise
    // they travel along with it.
    bool world = true;
    int maxParticles = 200;
    bool puff = false;  ///< drawn as soft smoke puffs, not as spots
};

// Adds the emitter to the given object itself, not to a new child. The returned reference lets the
// caller go on with it, as BuildBlast does to wire the flash and to make debris collide.
engine::ParticleSystem& Emitter(SceneObject& o, const Look& look) {
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.loop = look.loop;
    ps.playOnAwake = look.playOnAwake;
    ps.duration = look.duration;
    ps.rateOverTime = look.rate;
    if (look.burst > 0) ps.bursts = {{look.burstAt, look.burst, 1, 0.01f}};
    ps.startLifetime = look.lifetime;
    ps.startSpeed = look.speed;
    ps.startSize = look.size;
    ps.startColorMin = look.from;
    ps.startColorMax = look.to;
    ps.colorOverLifeEnd = look.endTint;
    ps.sizeOverLifeEnd = look.grow;
    ps.gravityModifier = look.gravity;
    ps.shape = look.shape;
    ps.shapeRadius = look.radius;
    ps.shapeAngle = look.angle;
    ps.simulationSpace = look.world ? engine::SimulationSpace::World : engine::SimulationSpace::Local;
    ps.maxParticles = look.maxParticles;
    // The sprite follows puff and not the shader: debris is drawn with the Transparent shader but
    // still as round dots.
    ps.SetSharedMaterial(Material(look.shader, Color::White(), look.puff ? Puff() : Dot()));
    return ps;
}

// ---- blasts ----

enum class BlastKind { Fireball, Pulse, Fire };

// The three kinds share flash, smoke and sparks and differ there in colours and counts. Only the
// fireball adds debris, and only the fire adds lasting flames.
std::unique_ptr<SceneObject> BuildBlast(BlastKind kind) {
    const bool pulse = kind == BlastKind::Pulse;
    auto root = SceneObject::CreateTemplate(pulse ? "PulseBurst" : kind == BlastKind::Fire ? "FireBurst" : "Explosion");
    auto& blast = root->AddComponent<::weapons::explosionForce>();
    auto& replay = root->AddComponent<EffectReplay>();

    // The flash: a burst of hot particles that swells and fades.
    Look flash;
    flash.playOnAwake = false;
    flash.duration = 0.6f;
    // Additive: the colours are kept low so that the overlap glows orange rather than white.
    flash.burst = pulse ? 22 : 30;
    flash.lifetime = {0.3f, 0.7f};
    flash.speed = {1.5f, pulse ? 4.f : 6.f};
    flash.size = {0.7f, 1.4f};
    flash.from = pulse ? Color::Hex(0x78d868) * 0.5f : Color::Hex(0xffb040) * 0.5f;
    flash.to = pulse ? Color::Hex(0x2a9c78) * 0.5f : Color::Hex(0xe0400c) * 0.45f;
    flash.endTint = Color{0.6f, 0.3f, 0.15f, 0};
    flash.grow = 2.2f;
    flash.radius = 0.5f;
    blast._particleSystem = &Emitter(*root, flash);
    // Must be the same emitter that the blast script holds: the replay then clears it and leaves
    // starting it to the script.
    replay.skip = blast._particleSystem;

    // Smoke that rises from it and spreads.
    Look smoke;
    smoke.shader = engine::ShaderKind::Transparent;
    smoke.puff = true;
    smoke.duration = kind == BlastKind::Fire ? 4.5f : 0.4f;
    smoke.burstAt = 0.05f;
    // The fire starts with 5 puffs and adds 3 a second for 4.5 s, about 18 in the end, as many as
    // the fireball releases in one burst. The pulse and the fireball have a rate of 0 and live on
    // their burst alone.
    smoke.burst = kind == BlastKind::Fire ? 5 : pulse ? 10 : 18;
    smoke.rate = kind == BlastKind::Fire ? 3 : 0;
    smoke.lifetime = {1.6f, 2.6f};
    smoke.speed = {0.6f, 1.8f};
    smoke.size = {1.2f, 2.2f};
    smoke.from = pulse ? Color::Hex(0x5f7f62, 0.55f) : Color::Hex(0x2e2926, 0.8f);
    smoke.to = pulse ? Color::Hex(0x8fb08a, 0.45f) : Color::Hex(0x544c45, 0.7f);
    smoke.grow = 3.2f;
    smoke.gravity = -0.06f;
    smoke.radius = 0.8f;
    // Over the cocktail's fire the smoke rises from above the flames.
    Emitter(Child(*root, "Smoke", {0, kind == BlastKind::Fire ? 1.6f : 0.f, 0}), smoke);

    // Sparks thrown out fast.
    Look sparks;
    sparks.burst = pulse ? 24 : 36;
    sparks.duration = 0.3f;
    sparks.lifetime = {0.3f, 0.75f};
    sparks.speed = {8, 16};
    sparks.size = {0.05f, 0.12f};
    sparks.from = pulse ? Color::Hex(0xe8fff0) : Color::Hex(0xfff4c8);
    sparks.to = pulse ? Color::Hex(0x6cffb4) : Color::Hex(0xffa640);
    sparks.grow = 0.3f;
    sparks.gravity = 0.7f;
    Emitter(Child(*root, "Sparks"), sparks);

    if (kind == BlastKind::Fireball) {
        // Dark debris that falls back and bounces on the level.
        Look debris;
        debris.shader = engine::ShaderKind::Transparent;
        debris.burst = 16;
        debris.duration = 0.2f;
        debris.lifetime = {1.1f, 1.8f};
        debris.speed = {5, 10};
        debris.size = {0.1f, 0.24f};
        debris.from = Color::Hex(0x2a221c);
        debris.to = Color::Hex(0x4a3a2a);
        debris.endTint = Color::White();
        debris.gravity = 1.2f;
        debris.angle = 40;
        debris.shape = engine::ParticleShape::Cone;
        auto& debrisObject = Child(*root, "Debris");
        // Cone emitters throw along their own +Z; this turn points it straight up, so the debris
        // flies out as a fountain 40 degrees to the side at most.
        debrisObject.GetTransform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
        auto& ps = Emitter(debrisObject, debris);
        engine::CollideWithLevel(ps);
        // Set after CollideWithLevel, so that these two values stand whatever that call put there.
        // Debris survives the hit and bounces weakly.
        ps.killOnCollision = false;
        ps.bounce = 0.3f;
    }
    if (kind == BlastKind::Fire) {
        // The cocktail's flames burn on the spot for most of the blast's stay.
        Look flames;
        // Emission ends at 4.5 s and a flame lives up to 0.9 s, so the last one is out by 5.4 s.
        // At 70 a second at most about 63 burn at once, well under the cap of 200.
        flames.duration = 4.5f;
        flames.rate = 70;
        flames.lifetime = {0.5f, 0.9f};
        flames.speed = {0.8f, 2};
        flames.size = {0.6f, 1.1f};
        flames.from = Color::Hex(0xffd36b);
        flames.to = Color::Hex(0xff4a10);
        flames.grow = 0.4f;
        flames.gravity = -0.25f;
        flames.radius = 2;
        Emitter(Child(*root, "Flames"), flames);
    }
    return root;
}

// ---- flying projectiles ----

engine::Rigidbody& Body(SceneObject& o, float mass, bool gravity) {
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetUseGravity(gravity);
    // A rocket at 50 units/s covers a whole unit in one 0.02 s step. Checked just at the ends of
    // its steps, it could pass through a thin wall.
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    return body;
}

// The trail narrows to nothing and fades to zero alpha towards its old end, so it has no hard edge
// where it stops.
engine::TrailRenderer& Trail(SceneObject& o, float time, float width, Color color) {
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    trail.time = time;
    trail.startWidth = width;
    trail.endWidth = 0;
    trail.startColor = color;
    trail.endColor = color.WithAlpha(0);
    trail.SetSharedMaterial(Material(engine::ShaderKind::Additive));
    return trail;
}

std::unique_ptr<SceneObject> BuildRocket(engine::Resources& assets) {
    auto root = SceneObject::CreateTemplate("Rocket");
    root->SetLayer(foundation::Constants::kProjectilesLayer);
    // A push of 100 over one 0.02 s step: 50 units/s at this mass, straight, with no gravity.
    auto& body = Body(*root, 0.04f, false);
    auto& shape = root->AddComponent<engine::CapsuleCollider>();
    // Axis 2 is Z, the direction the model lies in.
    shape.SetDirection(2);
    shape.SetRadius(0.09f);
    shape.SetHeight(0.7f);
    auto& flight = root->AddComponent<::weapons::rocket>();
    flight.myRigidbody = &body;
    // Loaded while the rocket template is being built, so kExplosion must already be registered by
    // then.
    flight.explosion = assets.LoadTemplate(kExplosion);
    root->AddComponent<EffectReplay>();

    auto model = kit::Merge({
        Part(kit::Cylinder(0.07f, 0.46f, 10, Color::Hex(0x55633a)), {0, 0, 0}, {90, 0, 0}),
        Part(kit::Cone(0.07f, 0.2f, 10, Color::Hex(0x8c2c1c)), {0, 0, 0.23f}, {90, 0, 0}),
        Part(kit::Cylinder(0.05f, 0.06f, 10, Color::Hex(0x2b2b2b)), {0, 0, -0.26f}, {90, 0, 0}),
        Part(kit::Box({0.22f, 0.012f, 0.1f}, Color::Hex(0x3a3a36)), {0, 0, -0.18f}),
        Part(kit::Box({0.012f, 0.22f, 0.1f}, Color::Hex(0x3a3a36)), {0, 0, -0.18f}),
    });
    AddModel(Child(*root, "Model"), model, Material(engine::ShaderKind::LitVertexColor));

    // The motor's glow and the smoke it leaves along the path.
    auto& exhaust = Child(*root, "Exhaust", {0, 0, -0.3f});
    // Half a turn about Y points the cone of the glow backwards, against the flight.
    exhaust.GetTransform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
    Look glow;
    glow.loop = true;
    glow.rate = 70;
    glow.lifetime = {0.08f, 0.14f};
    glow.speed = {2, 4};
    glow.size = {0.18f, 0.3f};
    glow.from = Color::Hex(0xfff0a0);
    glow.to = Color::Hex(0xff7a20);
    glow.shape = engine::ParticleShape::Cone;
    glow.angle = 8;
    glow.radius = 0.03f;
    // The glow has to stick to the nozzle. Left in world space, a particle living 0.14 s would end
    // up 7 units behind a rocket at 50 units/s.
    glow.world = false;
    Emitter(exhaust, glow);
    Look smoke;
    smoke.shader = engine::ShaderKind::Transparent;
    smoke.puff = true;
    smoke.loop = true;
    smoke.rate = 50;
    smoke.lifetime = {0.7f, 1.2f};
    smoke.speed = {0.2f, 0.6f};
    smoke.size = {0.2f, 0.3f};
    smoke.from = Color::Hex(0xd8d4cc, 0.6f);
    smoke.to = Color::Hex(0xa9a49b, 0.5f);
    smoke.grow = 4;
    smoke.gravity = -0.02f;
    smoke.maxParticles = 120;
    // This emitter keeps the default world space, which is what leaves the puffs hanging along the
    // path.
    Emitter(Child(exhaust, "Smoke"), smoke);
    Trail(exhaust, 0.3f, 0.12f, Color::Hex(0xffc070, 0.8f));
    // The rocket adds its own timed return (waitTime) when it wakes.
    return root;
}

std::unique_ptr<SceneObject> BuildPulseBomb(engine::Resources& assets) {
    auto root = SceneObject::CreateTemplate("PulseBomb");
    root->SetLayer(foundation::Constants::kProjectilesLayer);
    // Same mass as the rocket and no gravity either, so an equal push gives an equal speed and a
    // straight path.
    auto& body = Body(*root, 0.04f, false);
    root->AddComponent<engine::SphereCollider>().SetRadius(0.12f);
    auto& bomb = root->AddComponent<::weapons::GasBomb>();
    bomb.myRigidbody = &body;
    // The bomb carries two templates, the burst and the gas cloud; both ids must be registered
    // before this builder runs.
    bomb.explosion = assets.LoadTemplate(kPulseBurst);
    bomb.gasParticles = assets.LoadTemplate(kGasCloud);
    root->AddComponent<EffectReplay>();
    AddModel(Child(*root, "Core"), kit::Sphere(0.1f, 10, 6, Color::Hex(0xa8ffcf)),
             Material(engine::ShaderKind::Additive));
    Look halo;
    halo.loop = true;
    halo.rate = 40;
    halo.lifetime = {0.2f, 0.35f};
    halo.speed = {0.1f, 0.4f};
    halo.size = {0.3f, 0.45f};
    halo.from = Color::Hex(0x7dffb0, 0.8f);
    halo.to = Color::Hex(0x35d6a0, 0.6f);
    halo.grow = 0.2f;
    Emitter(*root, halo);
    Trail(*root, 0.25f, 0.14f, Color::Hex(0x5dffa8, 0.9f));
    return root;
}

std::unique_ptr<SceneObject> BuildGasCloud() {
    auto root = SceneObject::CreateTemplate("GasCloud");
    auto& volume = root->AddComponent<engine::SphereCollider>();
    volume.SetRadius(3);
    // A trigger reports what is inside it without pushing it away, so bodies can move through the
    // gas.
    volume.SetTrigger(true);
    root->AddComponent<::weapons::GasDamage>();
    root->AddComponent<EffectReplay>();
    Look haze;
    haze.shader = engine::ShaderKind::Transparent;
    haze.puff = true;
    haze.duration = 5.5f;
    haze.rate = 22;
    haze.burst = 14;
    haze.lifetime = {1.6f, 2.6f};
    haze.speed = {0.2f, 0.7f};
    haze.size = {1.6f, 2.6f};
    haze.from = Color::Hex(0x86d86a, 0.4f);
    haze.to = Color::Hex(0xc2e86a, 0.3f);
    haze.grow = 1.8f;
    haze.gravity = -0.02f;
    // Puffs start within 2.4 of the middle and are 1.6 to 2.6 wide, so the haze seen roughly fills
    // the trigger's radius of 3.
    haze.radius = 2.4f;
    Emitter(*root, haze);
    // The cloud goes back to the pool once its haze is gone.
    root->AddComponent<::weapons::TimedDespawn>().delayTime = 6;
    return root;
}

std::unique_ptr<SceneObject> BuildArrow() {
    auto root = SceneObject::CreateTemplate("Arrow");
    root->SetLayer(foundation::Constants::kProjectilesLayer);
    // Unlike the rocket, the arrow has gravity on and flies in an arc.
    auto& body = Body(*root, 1, true);
    auto& shape = root->AddComponent<engine::CapsuleCollider>();
    shape.SetDirection(2);
    shape.SetRadius(0.03f);
    shape.SetHeight(0.9f);
    root->AddComponent<::weapons::arrow>().myRigidbody = &body;
    // The arrow has no emitters; the replay is here for its trail.
    root->AddComponent<EffectReplay>();
    auto model = kit::Merge({
        Part(kit::Cylinder(0.012f, 0.8f, 6, Color::Hex(0x8a6a3f)), {0, 0, 0}, {90, 0, 0}),
        Part(kit::Cone(0.03f, 0.1f, 6, Color::Hex(0xb8bcc0)), {0, 0, 0.44f}, {90, 0, 0}),
        Part(kit::Box({0.002f, 0.06f, 0.12f}, Color::Hex(0xc0392b)), {0, 0.02f, -0.36f}),
        Part(kit::Box({0.06f, 0.002f, 0.12f}, Color::Hex(0xe8e0d0)), {0.02f, 0, -0.36f}),
    });
    AddModel(Child(*root, "Model"), model, Material(engine::ShaderKind::LitVertexColor));
    Trail(*root, 0.15f, 0.03f, Color::Hex(0xffffff, 0.5f));
    // An arrow stays where it stuck for a while, then goes.
    root->AddComponent<::weapons::TimedDespawn>().delayTime = 10;
    return root;
}

std::unique_ptr<SceneObject> BuildGrenade(engine::Resources& assets) {
    auto root = SceneObject::CreateTemplate("Grenade");
    root->SetLayer(foundation::Constants::kProjectilesLayer);
    // A throw of 200 over one step gives about 13 units/s at this mass.
    auto& body = Body(*root, 0.3f, true);
    // Slows the tumbling after the throw without braking the flight itself.
    body.SetAngularDrag(0.5f);
    // The frag of the thrower's hand at the hand's own size (content/weapons/gun_shapes): the
    // thrower's scale is put on it as it leaves the hand.
    root->AddComponent<engine::SphereCollider>().SetRadius(0.05f);
    root->AddComponent<::weapons::grenade>().explosion = assets.LoadTemplate(kExplosion);
    // The body is stretched to 0.042 * 1.22 = 0.051 along Y, which the collider's radius of 0.05
    // matches. With no trail or emitter on it, the grenade needs no EffectReplay.
    auto model = kit::Merge({
        Part(kit::Sphere(0.042f, 10, 7, Color::Hex(0x4d5a32)), {}, {}, {1, 1.22f, 1}),
        Part(kit::Cylinder(0.015f, 0.03f, 8, Color::Hex(0x5a5a55)), {0, 0.062f, 0}),
        Part(kit::Box({0.016f, 0.075f, 0.006f}, Color::Hex(0x6d6d66)), {0, 0.03f, 0.042f}, {-12, 0, 0}),
    });
    AddModel(Child(*root, "Model"), model, Material(engine::ShaderKind::LitVertexColor));
    return root;
}

std::unique_ptr<SceneObject> BuildCocktail(engine::Resources& assets) {
    auto root = SceneObject::CreateTemplate("Cocktail");
    root->SetLayer(foundation::Constants::kProjectilesLayer);
    auto& body = Body(*root, 0.3f, true);
    // The direction stays at its default, since the bottle stands upright. The height of 0.28
    // reaches 0.14 up and down, just past the glass, which runs from -0.13 to 0.12, and the radius
    // equals the bottle's widest ring.
    auto& shape = root->AddComponent<engine::CapsuleCollider>();
    shape.SetRadius(0.06f);
    shape.SetHeight(0.28f);
    auto& bottle = root->AddComponent<::weapons::molotovcocktail>();
    bottle.body = &body;
    bottle.explosion = assets.LoadTemplate(kFireBurst);
    bottle.brokenmodel = assets.LoadTemplate(kShards);
    root->AddComponent<EffectReplay>();
    // Pairs of radius and height, from the bottom up, turned round the Y axis. The first and last
    // radius are nearly 0 and so close the bottom and the top.
    const std::vector<engine::Vector2> profile = {{0.001f, -0.13f}, {0.055f, -0.13f}, {0.06f, -0.1f}, {0.06f, 0.03f},
                                                  {0.03f, 0.07f},   {0.02f, 0.12f},   {0.001f, 0.12f}};
    // The mesh stays white and the material carries the colour and the see-through alpha.
    AddModel(Child(*root, "Bottle"), kit::Lathe(profile, 10, Color::White()),
             Material(engine::ShaderKind::Transparent, Color::Hex(0x6fa35a, 0.75f)));
    // The rag is 0.05 high, so it spans 0.115 to 0.165 and sinks a little into the bottle's top at
    // 0.12, leaving no gap. The flame's emitter sits on it.
    auto& rag = Child(*root, "Rag", {0, 0.14f, 0});
    AddModel(rag, kit::Box({0.03f, 0.05f, 0.03f}, Color::Hex(0xd8cfb0)), Material(engine::ShaderKind::LitVertexColor));
    Look flame;
    flame.loop = true;
    flame.rate = 30;
    flame.lifetime = {0.2f, 0.35f};
    flame.speed = {0.3f, 0.8f};
    flame.size = {0.08f, 0.16f};
    flame.from = Color::Hex(0xffe07a);
    flame.to = Color::Hex(0xff5a10);
    flame.gravity = -0.3f;
    flame.grow = 0.3f;
    flame.radius = 0.02f;
    Emitter(rag, flame);
    return root;
}

std::unique_ptr<SceneObject> BuildShards() {
    auto root = SceneObject::CreateTemplate("Shards");
    std::vector<kit::MeshPart> parts;
    const Vector3 spots[] = {{0.1f, 0, 0.05f},    {-0.12f, 0, 0.08f}, {0.03f, 0, -0.14f},
                             {-0.05f, 0, -0.04f}, {0.16f, 0, -0.1f},  {-0.18f, 0, -0.12f}};
    float turn = 0;
    for (const Vector3& at : spots) {
        // Lifted by half the shard's thickness of 0.008, so that the glass lies on the root's
        // ground plane rather than half in it.
        parts.push_back(
            Part(kit::Box({0.07f, 0.008f, 0.04f}, Color::White()), at + Vector3{0, 0.004f, 0}, {0, turn, 8}));
        // The six shards get turns of 0, 61, 122, 183, 244 and 305 degrees, so the spread looks
        // scattered but is the same in each build.
        turn += 61;
    }
    parts.push_back(Part(kit::Cylinder(0.05f, 0.06f, 8, Color::White()), {0.02f, 0.03f, 0.02f}, {0, 0, 80}));
    // Merged into one mesh, the pieces need a single object and a single material.
    AddModel(Child(*root, "Glass"), kit::Merge(parts),
             Material(engine::ShaderKind::Transparent, Color::Hex(0x6fa35a, 0.7f)));
    // The shards go back to the pool after a while.
    root->AddComponent<::weapons::TimedDespawn>().delayTime = 6;
    return root;
}

std::unique_ptr<SceneObject> BuildRemoteCharge(engine::Resources& assets) {
    auto root = SceneObject::CreateTemplate("RemoteCharge");
    root->SetLayer(foundation::Constants::kProjectilesLayer);
    // Whoever stands at it makes the owner's remote fire button blink.
    auto& reach = root->AddComponent<engine::SphereCollider>();
    reach.SetRadius(1.5f);
    // The sphere is a trigger and the builder adds no rigidbody, so the charge's reach of 1.5
    // blocks nobody.
    reach.SetTrigger(true);
    auto& charge = root->AddComponent<::weapons::remotebomb>();
    charge.explosion = assets.LoadTemplate(kExplosion);
    auto model = kit::Merge({
        Part(kit::BevelledBox({0.26f, 0.08f, 0.18f}, 0.01f, Color::Hex(0x3b3f35)), {0, 0.04f, 0}),
        Part(kit::Box({0.2f, 0.03f, 0.07f}, Color::Hex(0xb8a27a)), {0, 0.095f, 0.03f}),
        Part(kit::Box({0.06f, 0.02f, 0.04f}, Color::Hex(0x1e1e1e)), {0.07f, 0.09f, -0.05f}),
    });
    AddModel(Child(*root, "Model"), model, Material(engine::ShaderKind::LitVertexColor));
    // The dark box below has its top at 0.09 + 0.01 = 0.1, so this small sphere at 0.105 sits
    // partly sunk in it.
    AddModel(Child(*root, "Led", {0.07f, 0.105f, -0.05f}), kit::Sphere(0.012f, 6, 4, Color::Hex(0xff2a1a)),
             Material(engine::ShaderKind::Additive));
    // The icon's object is a child of the charge, so the stored pointer refers to a part of the
    // same template. It must be set before the next line, which dereferences it.
    charge.miniMapItem = &Child(*root, "MinimapIcon").AddComponent<hud::MiniMapItem>();
    content::matchhud::BuildMinimapChargeIcon(*charge.miniMapItem);
    return root;
}

}  // namespace

void RegisterWeaponProjectiles(engine::Device& device) {
    engine::Resources& assets = device.Assets();
    // The builders below capture this pointer by value, so they do not depend on this function's
    // locals. The Resources object must stay at its address as long as a builder can run.
    engine::Resources* registry = &assets;
    // The six templates that need no other come first; the five after them load their blasts, gas
    // or shards from these. The lambda is there because BuildBlast takes a kind, while a
    // registered builder takes no arguments.
    assets.RegisterTemplate(kExplosion, [] { return BuildBlast(BlastKind::Fireball); });
    assets.RegisterTemplate(kPulseBurst, [] { return BuildBlast(BlastKind::Pulse); });
    assets.RegisterTemplate(kFireBurst, [] { return BuildBlast(BlastKind::Fire); });
    assets.RegisterTemplate(kGasCloud, BuildGasCloud);
    assets.RegisterTemplate(kShards, BuildShards);
    assets.RegisterTemplate(kArrow, BuildArrow);
    assets.RegisterTemplate(kRocket, [registry] { return BuildRocket(*registry); });
    assets.RegisterTemplate(kPulseBomb, [registry] { return BuildPulseBomb(*registry); });
    assets.RegisterTemplate(kGrenade, [registry] { return BuildGrenade(*registry); });
    assets.RegisterTemplate(kCocktail, [registry] { return BuildCocktail(*registry); });
    assets.RegisterTemplate(kRemoteCharge, [registry] { return BuildRemoteCharge(*registry); });
}

}  // namespace content::weapons
