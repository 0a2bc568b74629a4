/*
 * Builds three enemy templates in code and registers them by path: a rifle sentry, a four-legged
 * creeper and the pieces the creeper leaves behind. Each builder creates a root, hangs named
 * children on it through Child, gives them merged low-poly meshes through Draw, then adds the
 * components and wires the references between them. The creeper also gets a state machine with
 * keyed clips and synthesized sounds, so no asset is loaded from disk here. The names of the
 * creeper's parts tie mesh and animation together: clips address parts by path, so renaming or
 * moving a part means changing both sides.
 */
#include "content/bots/old_enemies.h"

#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/mesh_kit.h"
#include "engine/kit/synth.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/bots/creeper.h"
#include "game/bots/waypoint_enemy.h"
#include "game/foundation/constants.h"

namespace content::old_enemies {

namespace {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
namespace kit = engine::kit;
namespace synth = engine::synth;

// The sentry: gunmetal armour, a sand undersuit and the game's warm accent on the visor.
constexpr Color kArmour = Color::Hex(0x39424e);
constexpr Color kArmourDark = Color::Hex(0x262c34);
constexpr Color kSuit = Color::Hex(0x8c7b5e);
constexpr Color kVisor = Color::Hex(0xf2a23a);
constexpr Color kGunMetal = Color::Hex(0x1d2126);
// The creeper: mottled moss hide, bone claws, ember eyes.
constexpr Color kHide = Color::Hex(0x4e6b3a);
constexpr Color kHideDark = Color::Hex(0x31452a);
constexpr Color kBone = Color::Hex(0xd8cfb2);
constexpr Color kEyes = Color::Hex(0xff5a1f);

// Far beyond the agent's stopping distance of 6, so a sentry can notice a target long before it is
// close enough to halt.
constexpr float kSentrySight = 25;  ///< units of the sight sphere
constexpr float kSentryChestHeight = 1.7f;

// One lit material serves all the solid pieces, as their colours sit in the mesh vertices. A
// change made to this shared material shows on every object that Draw gave it to.
std::shared_ptr<engine::Material> Solid() {
    static engine::Static<std::shared_ptr<engine::Material>> material;
    if (!*material) *material = std::make_shared<engine::Material>(engine::ShaderKind::LitVertexColor);
    return *material;
}

// The unlit counterpart of Solid, for visor and eyes: shading leaves their colour alone, so they
// look lit in the dark.
std::shared_ptr<engine::Material> Glow() {
    static engine::Static<std::shared_ptr<engine::Material>> material;
    if (!*material) *material = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
    return *material;
}

// Position and turn are relative to `parent`, so nested calls add up: the sentry's head at 1.38 on
// a torso at 1.1 sits 2.48 above the root.
SceneObject& Child(Transform& parent, std::string name, Vector3 at = {}, Quaternion turn = Quaternion::Identity()) {
    SceneObject& o = SceneObject::Create(std::move(name), &parent);
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalRotation(turn);
    return o;
}

/// Low-poly pieces merged into one flat-shaded mesh on `o`.
void Draw(SceneObject& o, const std::vector<kit::MeshPart>& parts, bool glow = false) {
    // Merging leaves one mesh and one renderer per object. Pieces in the same call can't move
    // apart or use different materials; whatever must turn or glow by itself needs its own child.
    auto mesh = kit::Merge(parts);
    // Must come before the next line, which moves the mesh away and leaves `mesh` empty.
    kit::FlatShade(*mesh);
    o.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(glow ? Glow() : Solid());
}

// `euler` is in degrees, and `at` is in the space of the object that is drawn, not of the root.
// The scale is fixed at one, so sizes belong in the mesh call.
kit::MeshPart Part(std::shared_ptr<engine::Mesh> mesh, Vector3 at, Vector3 euler = {}) {
    return {std::move(mesh), engine::Matrix4x4::TRS(at, Quaternion::Euler(euler), Vector3::One())};
}

// ---- the sentry ------------------------------------------------------------------------------

void SentryBody(Transform& root) {
    SceneObject& legs = Child(root, "Legs");
    Draw(legs, {
                   Part(kit::BevelledBox({0.45f, 1.1f, 0.5f}, 0.08f, kSuit), {-0.3f, 0.55f, 0}),
                   Part(kit::BevelledBox({0.45f, 1.1f, 0.5f}, 0.08f, kSuit), {0.3f, 0.55f, 0}),
                   Part(kit::BevelledBox({0.5f, 0.25f, 0.7f}, 0.06f, kArmourDark), {-0.3f, 0.12f, 0.08f}),
                   Part(kit::BevelledBox({0.5f, 0.25f, 0.7f}, 0.06f, kArmourDark), {0.3f, 0.12f, 0.08f}),
                   Part(kit::BevelledBox({0.5f, 0.35f, 0.55f}, 0.06f, kArmour), {-0.3f, 0.75f, 0.05f}),
                   Part(kit::BevelledBox({0.5f, 0.35f, 0.55f}, 0.06f, kArmour), {0.3f, 0.75f, 0.05f}),
               });
    // The leg boxes are 1.1 high around a centre at 0.55, so they reach from 0 to 1.1, where the
    // torso's origin rests on them.
    SceneObject& torso = Child(root, "Torso", {0, 1.1f, 0});
    Draw(torso, {
                    Part(kit::BevelledBox({1.2f, 1.1f, 0.7f}, 0.12f, kArmour), {0, 0.65f, 0}),
                    Part(kit::BevelledBox({1.0f, 0.3f, 0.6f}, 0.06f, kArmourDark), {0, 0.05f, 0}),
                    Part(kit::BevelledBox({0.5f, 0.3f, 0.5f}, 0.08f, kArmourDark), {-0.75f, 1.05f, 0}),
                    Part(kit::BevelledBox({0.5f, 0.3f, 0.5f}, 0.08f, kArmourDark), {0.75f, 1.05f, 0}),
                    Part(kit::BevelledBox({0.3f, 0.8f, 0.3f}, 0.05f, kSuit), {-0.72f, 0.55f, 0.1f}),
                    Part(kit::BevelledBox({0.3f, 0.8f, 0.3f}, 0.05f, kSuit), {0.72f, 0.55f, 0.1f}),
                    Part(kit::BevelledBox({0.8f, 0.7f, 0.35f}, 0.08f, kArmourDark), {0, 0.7f, -0.5f}),
                });
    SceneObject& head = Child(torso.GetTransform(), "Head", {0, 1.38f, 0});
    Draw(head, {
                   Part(kit::Sphere(0.34f, 10, 7, kArmour), {0, 0.2f, 0}),
                   Part(kit::Cylinder(0.2f, 0.2f, 8, kSuit), {0, -0.12f, 0}),
                   Part(kit::Cone(0.05f, 0.4f, 5, kArmourDark), {0.2f, 0.5f, -0.1f}),
               });
    // A separate object because Draw applies one material to everything it merges, and the visor
    // needs the unlit one.
    SceneObject& visor = Child(head.GetTransform(), "Visor", {0, 0.24f, 0.27f});
    Draw(visor, {Part(kit::BevelledBox({0.5f, 0.14f, 0.12f}, 0.03f, kVisor), {})}, true);
}

/// The rifle, held at the chest along the body's forward axis (the sight turns the whole body).
void SentryGun(SceneObject& gunObject) {
    Draw(gunObject, {
                        Part(kit::BevelledBox({0.16f, 0.22f, 0.9f}, 0.03f, kGunMetal), {0, 0, 0.1f}),
                        Part(kit::Cylinder(0.05f, 0.6f, 8, kGunMetal), {0, 0.04f, 0.5f}, {90, 0, 0}),
                        Part(kit::BevelledBox({0.12f, 0.3f, 0.14f}, 0.02f, kArmourDark), {0, -0.22f, 0.05f}),
                        Part(kit::BevelledBox({0.14f, 0.18f, 0.35f}, 0.02f, kArmourDark), {0, -0.02f, -0.45f}),
                        Part(kit::BevelledBox({0.08f, 0.08f, 0.3f}, 0.02f, kVisor), {0, 0.15f, 0.15f}),
                    });
    // With the gun's holder at height 1.7 and 0.55 forward, the muzzle lies 1.74 up and 1.70 ahead
    // of the root, well past the hit box, whose front is at 0.45.
    SceneObject& muzzle = Child(gunObject.GetTransform(), "Muzzle", {0, 0.04f, 1.15f});
    auto& gun = gunObject.AddComponent<weapons::BasicLauncherWeapon>();
    gun.MissileOuter = {&muzzle.GetTransform()};
    gun.AmmoMax = 12;
    gun.Spread = 1.5f;
    gun.MaxAimRange = 60;
    auto& driver = gunObject.AddComponent<bots::EnemyGunDriver>();
    driver.gun = &gun;
}

// ---- the creeper -------------------------------------------------------------------------------

constexpr const char* kLegs[] = {"Body/LegFL", "Body/LegFR", "Body/LegBL", "Body/LegBR"};

void CreeperBody(Transform& root) {
    // The rest height 0.75 is repeated in Gait, whose position keys are absolute; change both
    // together, or the creeper jumps to another height once it is animated.
    SceneObject& body = Child(root, "Body", {0, 0.75f, 0});
    Draw(body, {
                   Part(kit::Sphere(0.75f, 10, 7, kHide), {0, 0.1f, -0.2f}),
                   Part(kit::Sphere(0.55f, 9, 6, kHideDark), {0, 0.35f, -0.65f}),
                   Part(kit::Cone(0.12f, 0.45f, 5, kBone), {0, 0.85f, -0.4f}, {-25, 0, 0}),
                   Part(kit::Cone(0.1f, 0.4f, 5, kBone), {0, 0.8f, -0.85f}, {-35, 0, 0}),
                   Part(kit::Cone(0.25f, 0.9f, 6, kHideDark), {0, 0.2f, -1.3f}, {-100, 0, 0}),
               });
    SceneObject& head = Child(body.GetTransform(), "Head", {0, 0.15f, 0.7f});
    Draw(head, {
                   Part(kit::BevelledBox({0.8f, 0.5f, 0.7f}, 0.12f, kHide), {0, 0, 0.15f}),
                   Part(kit::BevelledBox({0.7f, 0.18f, 0.5f}, 0.06f, kHideDark), {0, -0.3f, 0.2f}),
                   Part(kit::Cone(0.06f, 0.25f, 4, kBone), {-0.25f, -0.4f, 0.45f}, {180, 0, 0}),
                   Part(kit::Cone(0.06f, 0.25f, 4, kBone), {0.25f, -0.4f, 0.45f}, {180, 0, 0}),
               });
    SceneObject& eyes = Child(head.GetTransform(), "Eyes", {0, 0.1f, 0.5f});
    Draw(eyes,
         {Part(kit::Sphere(0.08f, 6, 4, kEyes), {-0.2f, 0, 0}), Part(kit::Sphere(0.08f, 6, 4, kEyes), {0.2f, 0, 0})},
         true);
    // Same order as kLegs: front left, front right, back left, back right, with left at negative x
    // and front at positive z. The loop below pairs the two arrays by index.
    const Vector3 hips[] = {
        {-0.72f, -0.1f, 0.35f}, {0.72f, -0.1f, 0.35f}, {-0.72f, -0.1f, -0.6f}, {0.72f, -0.1f, -0.6f}};
    for (int i = 0; i < 4; ++i) {
        // Drops the five characters of "Body/", so "Body/LegFL" gives "LegFL". The leg is then
        // created under the body, which makes its full path match the clip's key again.
        std::string name = std::string(kLegs[i]).substr(5);
        SceneObject& leg = Child(body.GetTransform(), name, hips[i]);
        Draw(leg, {
                      Part(kit::Capsule(0.17f, 0.85f, 8, kHideDark), {0, -0.72f, 0}),
                      Part(kit::BevelledBox({0.3f, 0.12f, 0.4f}, 0.04f, kHideDark), {0, -0.68f, 0.1f}),
                      Part(kit::Cone(0.05f, 0.18f, 4, kBone), {0, -0.68f, 0.35f}, {90, 0, 0}),
                  });
    }
}

// Returns a clip without keys; the callers add them and must keep the key times within `length`.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length, engine::WrapMode wrap) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetLength(length);
    clip->SetWrapMode(wrap);
    return clip;
}

/// The legs swing in diagonal pairs through `swing` degrees; the body bobs by `bob`.
std::shared_ptr<engine::AnimationClip> Gait(const char* name, float length, float swing, float bob) {
    auto clip = Clip(name, length, engine::WrapMode::Loop);
    for (int i = 0; i < 4; ++i) {
        // Front left and back right start forward in phase, the other two opposite. For the walk
        // (25 degrees, 0.9 s) LegFL goes from 25 to -25 at 0.45 s and back to 25 at 0.9 s; equal
        // first and last keys keep the loop free of a jerk.
        const float phase = (i == 0 || i == 3) ? 1.f : -1.f;
        clip->AddEulerKey(kLegs[i], 0, {swing * phase, 0, 0});
        clip->AddEulerKey(kLegs[i], length / 2, {-swing * phase, 0, 0});
        clip->AddEulerKey(kLegs[i], length, {swing * phase, 0, 0});
    }
    // Two bobs per stride, highest when the legs pass through the middle of their swing. The walk
    // lifts the body from 0.75 to 0.83 at 0.225 s and again at 0.675 s.
    clip->AddPositionKey("Body", 0, {0, 0.75f, 0});
    clip->AddPositionKey("Body", length / 4, {0, 0.75f + bob, 0});
    clip->AddPositionKey("Body", length / 2, {0, 0.75f, 0});
    clip->AddPositionKey("Body", 3 * length / 4, {0, 0.75f + bob, 0});
    clip->AddPositionKey("Body", length, {0, 0.75f, 0});
    return clip;
}

std::shared_ptr<engine::AnimatorController> CreeperAnimator() {
    // Idle is a gait too, with a swing of just 2 degrees, so all three clips key the same paths
    // and can be blended part by part.
    auto idle = Gait("creeperIdle", 2, 2, 0.03f);
    auto walk = Gait("creeperWalk", 0.9f, 25, 0.08f);
    auto run = Gait("creeperRun", 0.5f, 40, 0.15f);

    auto flinch = Clip("creeperGetHit", 0.35f, engine::WrapMode::Once);
    flinch->AddEulerKey("Body", 0, {0, 0, 0});
    flinch->AddEulerKey("Body", 0.1f, {-18, 8, 0});
    flinch->AddEulerKey("Body", 0.35f, {0, 0, 0});

    // The lunge: rear back, snap the head forward; the bite lands at the snap.
    auto lunge = Clip("creeperAttack", 0.8f, engine::WrapMode::Loop);
    // Head pitch adds to body pitch, as the head is the body's child: -15 and -25 make -40 at 0.3
    // s, 12 and 20 make 32 at 0.45 s, a snap of 72 degrees in 0.15 s.
    lunge->AddEulerKey("Body", 0, {0, 0, 0});
    lunge->AddEulerKey("Body", 0.3f, {-15, 0, 0});
    lunge->AddEulerKey("Body", 0.45f, {12, 0, 0});
    lunge->AddEulerKey("Body", 0.8f, {0, 0, 0});
    lunge->AddEulerKey("Body/Head", 0, {0, 0, 0});
    lunge->AddEulerKey("Body/Head", 0.3f, {-25, 0, 0});
    lunge->AddEulerKey("Body/Head", 0.45f, {20, 0, 0});
    lunge->AddEulerKey("Body/Head", 0.8f, {0, 0, 0});
    // Keep this time equal to the snap keys above, or the bite and the picture drift apart. The
    // clip loops, so the event comes round every 0.8 s while the state lasts.
    lunge->AddEvent(0.45f, "Attack");

    auto controller = std::make_shared<engine::AnimatorController>();
    // These names are matched as plain strings by the blend tree, the conditions below and
    // whatever code sets the parameters.
    controller->AddParameter("speed", engine::AnimatorControllerParameterType::Float);
    controller->AddParameter("gethit", engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("attack", engine::AnimatorControllerParameterType::Bool);
    auto& layer = controller->AddLayer("Base");
    auto gaits = std::make_shared<engine::BlendTree>();
    gaits->blendParameter = "speed";
    // The numbers are positions on the "speed" axis, in rising order. A speed of 1.75 lies halfway
    // between walk and run and mixes them equally.
    gaits->AddChild(idle, 0).AddChild(walk, 1).AddChild(run, 2.5f);
    auto& move = layer.AddState("Move", gaits);
    auto& hit = layer.AddState("GetHit", flinch);
    auto& bite = layer.AddState("Attack", lunge);
    move.AddTransition(bite).AddCondition(engine::AnimatorConditionMode::If, 0, "attack").SetDuration(0.1f);
    move.AddTransition(hit).AddCondition(engine::AnimatorConditionMode::If, 0, "gethit").SetDuration(0.05f);
    // This is the attack state's sole way out, so a "gethit" raised during a bite can't show until
    // the creeper is back in "Move".
    bite.AddTransition(move).AddCondition(engine::AnimatorConditionMode::IfNot, 0, "attack").SetDuration(0.15f);
    // No condition here: the flinch plays to its end and returns by itself. "gethit" is a bool, so
    // while it stays set, "Move" can lead straight into another flinch.
    hit.AddTransition(move).SetExitTime(1).SetDuration(0.1f);
    return controller;
}

/// A throaty growl falling in pitch; `seed` and `hz` make each one its own.
std::shared_ptr<engine::AudioClip> Growl(const char* name, float hz, std::uint64_t seed) {
    synth::Rng rng(seed);
    synth::Tone throat;
    throat.wave = synth::Wave::Saw;
    throat.startHz = hz;
    // The pitch ends at 55 percent of its start, so a growl of 160 Hz falls to 88 Hz.
    throat.endHz = hz * 0.55f;
    throat.envelope = {0.02f, 0.15f, 0.6f, 0.2f, 0.15f};
    synth::Signal growl = synth::Render(throat, rng);
    synth::Tone rasp;
    rasp.wave = synth::Wave::PinkNoise;
    // Sharing the throat's envelope makes the noise swell and fade with the tone instead of
    // sounding like a second source.
    rasp.envelope = throat.envelope;
    rasp.gain = 0.5f;
    synth::Mix(growl, synth::Render(rasp, rng));
    // The order matters: distortion adds overtones, the low-pass then dulls those above 1400 Hz,
    // and normalizing last sets the final peak to 0.8 whatever the earlier steps did to the level.
    synth::Distort(growl, 2.5f);
    synth::LowPass(growl, 1400);
    synth::Normalize(growl, 0.8f);
    return synth::ToClip(std::move(growl), name);
}

}  // namespace

std::unique_ptr<SceneObject> BuildWaypointEnemy() {
    auto root = SceneObject::CreateTemplate("Enemy");
    root->SetTag(std::string(foundation::Constants::EnemyTag));
    Transform& t = root->GetTransform();
    auto& agent = root->AddComponent<engine::NavMeshAgent>();
    agent.speed = 3.5f;
    agent.acceleration = 20;
    agent.angularSpeed = 360;
    agent.stoppingDistance = 6;
    agent.radius = 0.6f;
    agent.height = 3;
    auto& sphere = root->AddComponent<engine::SphereCollider>();
    // As a trigger the sphere reports overlaps without pushing anything, so a radius of 25 doesn't
    // block movement.
    sphere.SetTrigger(true);
    sphere.SetRadius(kSentrySight);
    root->AddComponent<bots::EnemySight>();
    auto& brain = root->AddComponent<bots::EnemyAI>();
    root->AddComponent<bots::EnemyShooting>();

    SentryBody(t);
    // Kept off the root so that hits are told apart from the sight sphere there. Centred at 1.4
    // with a height of 2.8, the box spans 0 to 2.8.
    SceneObject& hitBox = Child(t, "HitBox", {0, 1.4f, 0});
    auto& hitTrigger = hitBox.AddComponent<engine::BoxCollider>();
    hitTrigger.SetTrigger(true);
    hitTrigger.SetSize({1.3f, 2.8f, 0.9f});
    auto& health = hitBox.AddComponent<bots::EnemyHealth>();
    health.trigger = &hitTrigger;

    SceneObject& gunObject = Child(t, "Gun", {0, kSentryChestHeight, 0.55f});
    SentryGun(gunObject);
    // Has to follow SentryGun, which adds the launcher; looked up any earlier, there would be none
    // to find.
    brain.gun = gunObject.GetComponent<weapons::BasicLauncherWeapon>();
    return root;
}

std::unique_ptr<SceneObject> BuildCreeperRemains() {
    auto root = SceneObject::CreateTemplate("CreeperRemains");
    struct Chunk {
        Vector3 at, size;
        Color color;
    };
    const Chunk chunks[] = {
        {{0, 0.6f, 0}, {0.8f, 0.5f, 0.9f}, kHide},
        {{0, 0.6f, 0.8f}, {0.6f, 0.4f, 0.5f}, kHideDark},
        {{-0.5f, 0.3f, -0.4f}, {0.3f, 0.6f, 0.3f}, kHideDark},
        {{0.5f, 0.3f, -0.4f}, {0.3f, 0.6f, 0.3f}, kHideDark},
        {{0, 0.9f, -0.5f}, {0.2f, 0.4f, 0.2f}, kBone},
    };
    int n = 0;
    for (const Chunk& c : chunks) {
        SceneObject& piece = Child(root->GetTransform(), "Chunk" + std::to_string(n++), c.at);
        Draw(piece, {Part(kit::BevelledBox(c.size, 0.05f, c.color), {})});
        // Uses the size of the drawn box, so each chunk collides as it looks. The body added next
        // makes every chunk move on its own.
        piece.AddComponent<engine::BoxCollider>().SetSize(c.size);
        auto& body = piece.AddComponent<engine::Rigidbody>();
        body.SetMass(3);
        body.SetDrag(0.5f);
    }
    return root;
}

std::unique_ptr<SceneObject> BuildCreeper(const SceneObject& remains) {
    auto root = SceneObject::CreateTemplate("Creeper");
    root->SetTag(std::string(foundation::Constants::EnemyTag));
    auto& agent = root->AddComponent<engine::NavMeshAgent>();
    agent.acceleration = 20;
    agent.angularSpeed = 300;
    agent.radius = 0.8f;
    agent.height = 1.6f;
    CreeperBody(root->GetTransform());
    auto& shape = root->AddComponent<engine::CapsuleCollider>();
    // Axis 2 is z, so the capsule lies along the back. Half of 2.6 around -0.2 reaches from -1.5
    // to 1.1 in z, and radius 0.7 around 0.8 from 0.1 to 1.5 in height.
    shape.SetDirection(2);
    shape.SetRadius(0.7f);
    shape.SetHeight(2.6f);
    shape.SetCenter({0, 0.8f, -0.2f});
    // The animator belongs on the root, because the clips' paths start at its child "Body".
    root->AddComponent<engine::Animator>().SetRuntimeController(CreeperAnimator());
    auto& voice = root->AddComponent<engine::AudioSource>();
    voice.playOnAwake = false;
    voice.spatialBlend = 1;
    voice.minDistance = 3;
    voice.maxDistance = 40;

    auto& monster = root->AddComponent<bots::creeper>();
    monster.wanderRadius = 12;
    monster.wanderTimer = 4;
    monster.attackdistance = 2.2f;
    // Holds a pointer into the template itself; nothing is copied here.
    monster.spawnobject = &remains.GetTransform();
    monster.mask = 1 << 0;  // the level's walls and props
    // Different pitches and seeds keep the three cries from sounding alike, while fixed seeds give
    // the same sounds at each build.
    monster.hurtSounds = {Growl("creeperHurt0", 160, 11), Growl("creeperHurt1", 210, 12),
                          Growl("creeperHurt2", 130, 13)};
    return root;
}

void RegisterOldEnemies(engine::Device& device) {
    engine::Resources& assets = device.Assets();
    assets.RegisterTemplate(kWaypointEnemyPath, [] { return BuildWaypointEnemy(); });
    assets.RegisterTemplate(kCreeperRemainsPath, [] { return BuildCreeperRemains(); });
    // The factory fetches the remains by path, so that path has to be registered before a creeper
    // is built. The lambda refers to `assets` instead of owning it, and the creeper keeps pointing
    // at the loaded template, so both must stay alive.
    assets.RegisterTemplate(kCreeperPath, [&assets] {
        const SceneObject* remains = assets.LoadTemplate(kCreeperRemainsPath);
        return BuildCreeper(*remains);
    });
}

}  // namespace content::old_enemies
