#include "content/weapons/effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/mesh_kit.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/pool.h"
#include "game/foundation/constants.h"
#include "game/weapons/launcher_ammo.h"
#include "game/weapons/pool_returns.h"
#include "game/weapons/shell.h"

namespace content::weapons {

namespace {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

/// Turns an effect's emitters from +Z onto the effect's up axis, which the shooter lays along the
/// surface normal.
const Quaternion kAlongUp = Quaternion::Euler(-90, 0, 0);

/// Plays every particle system of the effect afresh each time the pool hands it out.
class ReplayOnEnable : public engine::Behaviour {
public:
    void OnEnable() override {
        for (engine::ParticleSystem* particles : Object().GetComponentsInChildren<engine::ParticleSystem>(true)) {
            particles->Stop(true);
            particles->Play();
        }
    }
};

/// A white picture whose alpha `coverage` gives at each point (0..1 across, 0..1 up).
std::shared_ptr<engine::Texture> Drawn(int size, const std::function<float(float, float)>& coverage) {
    auto texture = std::make_shared<engine::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y, {1, 1, 1, std::clamp(coverage((x + 0.5f) / size, (y + 0.5f) / size), 0.f, 1.f)});
    texture->Apply();
    return texture;
}

/// Distance from the picture's centre, 1 at the middle of an edge and beyond in the corners.
float Radius(float u, float v) { return std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2; }

/// A round spot that fades to its rim.
std::shared_ptr<engine::Texture> SoftDot() {
    return Drawn(32, [](float u, float v) {
        const float r = std::min(Radius(u, v), 1.f);
        return (1 - r) * (1 - r) * 1.4f;
    });
}

/// A spot with a hard core, for sparks and droplets.
std::shared_ptr<engine::Texture> HardDot() {
    return Drawn(16, [](float u, float v) { return (1 - Radius(u, v)) * 3; });
}

/// An uneven splash with a few satellite drops.
std::shared_ptr<engine::Texture> Splat() {
    return Drawn(64, [](float u, float v) {
        const float angle = std::atan2(v - 0.5f, u - 0.5f);
        const float rim = 0.55f + 0.12f * std::sin(angle * 5) + 0.07f * std::sin(angle * 11 + 1.3f);
        float a = (rim - Radius(u, v)) * 12;
        const float drops[][3] = {{0.18f, 0.22f, 0.06f}, {0.84f, 0.3f, 0.045f}, {0.78f, 0.86f, 0.05f}};
        for (const auto& d : drops) {
            const float r = std::sqrt((u - d[0]) * (u - d[0]) + (v - d[1]) * (v - d[1]));
            a = std::max(a, (d[2] - r) * 40);
        }
        return std::min(a, 0.92f);
    });
}

/// A dark pock mark with a soft edge.
std::shared_ptr<engine::Texture> Scorch() {
    return Drawn(32, [](float u, float v) {
        const float r = Radius(u, v);
        return r < 0.35f ? 1.f : (1 - r) * 1.4f;
    });
}

std::shared_ptr<engine::Material> Mat(engine::ShaderKind kind, Color color, std::shared_ptr<engine::Texture> texture) {
    auto material = std::make_shared<engine::Material>(kind, color);
    material->mainTexture = std::move(texture);
    return material;
}

/// How one burst of particles looks and moves.
struct Burst {
    int count;
    engine::FloatRange speed, lifetime, size;
    Color colorA, colorB;
    float gravity = 0;
    float cone = 30;  ///< half-angle, degrees
    float grow = 1;   ///< size at the end of a life, times the start size
    engine::ShaderKind shader = engine::ShaderKind::Transparent;
    bool hardDot = false;
};

engine::ParticleSystem& Emitter(SceneObject& parent, const char* name, const Burst& b, Quaternion turn) {
    SceneObject& o = SceneObject::Create(name, &parent.GetTransform());
    o.GetTransform().SetLocalRotation(turn);
    auto& p = o.AddComponent<engine::ParticleSystem>();
    p.loop = false;
    p.duration = 0.1f;
    p.rateOverTime = 0;
    p.bursts = {{0, b.count, 1, 0.01f}};
    p.maxParticles = b.count;
    p.startSpeed = b.speed;
    p.startLifetime = b.lifetime;
    p.startSize = b.size;
    p.startColorMin = b.colorA;
    p.startColorMax = b.colorB;
    p.gravityModifier = b.gravity;
    p.shapeAngle = b.cone;
    p.shapeRadius = 0.02f;
    p.simulationSpace = engine::SimulationSpace::World;
    p.sizeOverLifeEnd = b.grow;
    p.colorOverLifeEnd = Color::White().WithAlpha(0);
    p.SetSharedMaterial(Mat(b.shader, Color::White(), b.hardDot ? HardDot() : SoftDot()));
    return p;
}

/// A flat picture lying on the surface, a hair above it.
void Decal(SceneObject& parent, const char* name, float size, Color color, std::shared_ptr<engine::Texture> texture) {
    SceneObject& o = SceneObject::Create(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition({0, 0.006f, 0});
    o.AddComponent<engine::MeshFilter>().sharedMesh = engine::kit::Plane({size, size});
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Mat(engine::ShaderKind::Transparent, color, texture));
}

/// A pooled effect root that goes back to the pool `life` seconds after it is taken.
std::unique_ptr<SceneObject> EffectRoot(const char* name, float life) {
    auto root = SceneObject::CreateTemplate(name);
    root->AddComponent<::weapons::TimedDespawn>().delayTime = life;
    return root;
}

const Burst kSparks{10,
                    {3, 7},
                    {0.12f, 0.3f},
                    {0.03f, 0.05f},
                    Color::Hex(0xffd27a),
                    Color::Hex(0xff8a2a),
                    1.2f,
                    40,
                    0.3f,
                    engine::ShaderKind::Additive,
                    true};
const Burst kDust{6,
                  {0.4f, 1.2f},
                  {0.5f, 0.9f},
                  {0.12f, 0.22f},
                  Color(0.66f, 0.6f, 0.52f, 0.7f),
                  Color(0.5f, 0.47f, 0.42f, 0.6f),
                  -0.03f,
                  35,
                  2.4f};

std::unique_ptr<SceneObject> ImpactWall() {
    auto root = EffectRoot(kImpactWall, kImpactLife);
    Emitter(*root, "Sparks", kSparks, kAlongUp);
    Emitter(*root, "Dust", kDust, kAlongUp);
    Decal(*root, "Scorch", 0.11f, Color(0.07f, 0.06f, 0.05f, 0.85f), Scorch());
    root->AddComponent<ReplayOnEnable>();
    return root;
}

std::unique_ptr<SceneObject> ImpactBlood() {
    // The shooter points this effect's forward along the normal: it sprays straight out of the wound.
    auto root = EffectRoot(kImpactBlood, kBloodLife);
    const Burst drops{16,
                      {1.5f, 4.5f},
                      {0.25f, 0.55f},
                      {0.04f, 0.08f},
                      Color::Hex(0x8c0a0a),
                      Color::Hex(0xc41414),
                      1.3f,
                      35,
                      0.6f,
                      engine::ShaderKind::Transparent,
                      true};
    const Burst mist{
        5, {0.3f, 0.8f}, {0.3f, 0.55f}, {0.2f, 0.35f}, Color(0.7f, 0.04f, 0.04f, 0.6f), Color(0.5f, 0.02f, 0.02f, 0.5f),
        0, 25,           1.8f};
    Emitter(*root, "Drops", drops, Quaternion::Identity());
    Emitter(*root, "Mist", mist, Quaternion::Identity());
    root->AddComponent<ReplayOnEnable>();
    return root;
}

std::unique_ptr<SceneObject> ImpactMelee() {
    auto root = EffectRoot(kImpactMelee, kImpactLife);
    Burst puff = kDust;
    puff.count = 9;
    puff.size = {0.18f, 0.3f};
    puff.speed = {0.6f, 1.6f};
    puff.cone = 60;
    Burst chips = kSparks;
    chips.count = 4;
    chips.speed = {2, 4};
    Emitter(*root, "Dust", puff, kAlongUp);
    Emitter(*root, "Sparks", chips, kAlongUp);
    root->AddComponent<ReplayOnEnable>();
    return root;
}

std::unique_ptr<SceneObject> BloodDecal() {
    auto root = EffectRoot(kBloodDecal, kDecalLife);
    Decal(*root, "Splat", 0.55f, Color::Hex(0x7a0707), Splat());
    return root;
}

std::unique_ptr<SceneObject> BulletTracer() {
    auto root = EffectRoot(kBulletTracer, kTracerLife);
    // A light swept body on its own layer, which meets only the level (content/player/avatar_layers).
    root->SetLayer(foundation::Constants::kTracerLayer);
    auto& body = root->AddComponent<engine::Rigidbody>();
    body.SetMass(0.01f);
    body.SetUseGravity(false);
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    root->AddComponent<engine::SphereCollider>().SetRadius(0.02f);
    auto& flight = root->AddComponent<::weapons::BulletTracer>();
    flight.body = &body;
    flight.velocity = kTracerSpeed;
    auto& streak = root->AddComponent<engine::LineRenderer>();
    streak.useWorldSpace = false;
    streak.positions = {{0, 0, 0}, {0, 0, -1.6f}};
    streak.startWidth = 0.03f;
    streak.endWidth = 0.006f;
    streak.startColor = Color(1, 0.95f, 0.72f, 1);
    streak.endColor = Color(1, 0.66f, 0.25f, 0);
    streak.SetSharedMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Additive));
    return root;
}

std::unique_ptr<SceneObject> Shell() {
    auto root = EffectRoot(kShell, kShellLife);
    // A brass case lying along its own Z, primer end at the back.
    const Color brass = Color::Hex(0xc9a13b);
    const Quaternion lying = Quaternion::Euler(90, 0, 0);
    auto mesh = engine::kit::Merge({
        {engine::kit::Cylinder(0.009f, 0.036f, 8, brass),
         engine::Matrix4x4::TRS({0, 0, -0.022f}, lying, Vector3::One())},
        {engine::kit::Cylinder(0.0065f, 0.01f, 8, Color::Hex(0xe0bb55)),
         engine::Matrix4x4::TRS({0, 0, 0.014f}, lying, Vector3::One())},
        {engine::kit::Cylinder(0.0095f, 0.003f, 8, Color::Hex(0x9c7a2a)),
         engine::Matrix4x4::TRS({0, 0, -0.025f}, lying, Vector3::One())},
    });
    root->AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    auto& look = root->AddComponent<engine::MeshRenderer>();
    auto metal = std::make_shared<engine::Material>(engine::ShaderKind::LitVertexColor);
    metal->emission = Color(0.12f, 0.09f, 0.02f, 1);
    look.SetSharedMaterial(metal);
    auto& box = root->AddComponent<engine::BoxCollider>();
    box.SetSize({0.02f, 0.02f, 0.05f});
    auto& body = root->AddComponent<engine::Rigidbody>();
    body.SetMass(0.4f);
    body.SetDrag(0.4f);
    body.SetAngularDrag(2);
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    auto& ejected = root->AddComponent<::weapons::shell>();
    ejected.thisRigidbody = &body;
    // Cases fall among the players' feet: keep them out of every shot and aim ray.
    root->SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    return root;
}

}  // namespace

void RegisterWeaponEffects(engine::Device& device) {
    engine::Resources& assets = device.Assets();
    assets.RegisterTemplate(kImpactWall, ImpactWall);
    assets.RegisterTemplate(kImpactBlood, ImpactBlood);
    assets.RegisterTemplate(kImpactMelee, ImpactMelee);
    assets.RegisterTemplate(kBloodDecal, BloodDecal);
    assets.RegisterTemplate(kBulletTracer, BulletTracer);
    assets.RegisterTemplate(kShell, Shell);
}

}  // namespace content::weapons
