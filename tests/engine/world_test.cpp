// The engine's parts together in one small world: an animated, skinned figure walks up a ramp and
// into a wall, an agent finds its way round the wall, a ray hits one of the figure's bone
// colliders, and the figure drops as a ragdoll. The same world is drawn to a picture.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/skeleton.h"
#include "engine/fixture.h"
#include "engine/kit/mesh_kit.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light_baker.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace engine;
using enginetest::DeviceTest;

namespace {

std::shared_ptr<Material> Lit() {
    auto m = std::make_shared<Material>();
    m->shader = ShaderKind::LitVertexColor;
    return m;
}

/// The way the afternoon sun's light travels: low from behind the camera's right shoulder, so the
/// wall's face is lit and the landing and ramp throw long shadows to the left.
const Vector3 kSunTravel = Vector3{-0.62f, -0.55f, 0.56f}.Normalized();
const Color kSun{1.0f, 0.88f, 0.72f, 1};
const Color kAmbient{0.42f, 0.45f, 0.56f, 1};
const Color kHaze = Color::Hex(0xe9c7a4);

/// A solid block: a collider and a drawn box of the same size, or of `look` when given. Blocks
/// are drawn unlit: their light is baked into the vertex colours.
SceneObject& Block(const char* name, Vector3 size, Vector3 at, Quaternion rot, Color color,
                   std::shared_ptr<Mesh> look = nullptr) {
    auto& o = SceneObject::Create(name);
    o.GetTransform().SetPositionAndRotation(at, rot);
    o.AddComponent<BoxCollider>().SetSize(size);
    o.AddComponent<MeshFilter>().sharedMesh = look ? look : kit::Box(size, color);
    o.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit));
    return o;
}

/// Lights the blocks once, as a maze is lit at load: sun, its shadows and contact darkening.
void Bake(const std::vector<SceneObject*>& blocks) {
    std::vector<BakeTarget> targets;
    for (SceneObject* b : blocks)
        targets.push_back({b->GetComponent<MeshFilter>()->sharedMesh.get(), b->GetTransform().LocalToWorld()});
    BakeSettings light;
    light.sunDirection = kSunTravel;
    light.sun = kSun;
    light.ambient = kAmbient;
    light.occlusionRays = 24;
    light.occlusionRadius = 1.5f;
    BakeLighting(targets, light);
}

/// Sky, haze and a sun to match the bake, for what is drawn live (the figure).
void Atmosphere() {
    RenderSettings& s = RenderSettings::Current();
    s.skyTop = Color::Hex(0x3f6fb0);
    s.skyHorizon = kHaze;
    s.skyBottom = kHaze;
    s.ambientLight = kAmbient;
    s.fog = true;
    s.fogColor = kHaze;
    s.fogStartDistance = 14;
    s.fogEndDistance = 48;
    auto& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetForward(kSunTravel);
    sun.AddComponent<Light>().color = kSun;
}

/// Walks its capsule forward at a steady pace, falling under gravity.
class Walker : public Behaviour {
public:
    float speed = 3;  ///< units/s
    void Update() override {
        auto* cc = GetComponent<CharacterController>();
        fall_ = cc->IsGrounded() ? -1.f : fall_ - 20.f * Time::Delta();
        cc->Move((GetTransform().Forward() * speed + Vector3::Up() * fall_) * Time::Delta());
    }

private:
    float fall_ = 0;  ///< units/s
};

/// A figure: capsule root, a humanoid skeleton under "Model", one box of skin per limb bone,
/// an animator swinging the legs, and a kinematic body with a box collider on each limb.
struct Figure {
    SceneObject* root;
    Transform* hips;
    Transform* head;
    std::vector<Rigidbody*> limbs;
};

constexpr int kLimbLayer = 9, kMoverLayer = 8;

Figure MakeFigure(Vector3 at) {
    Physics::IgnoreLayerCollision(kLimbLayer, kMoverLayer, true);
    Physics::IgnoreLayerCollision(kLimbLayer, kLimbLayer, true);
    Figure f;
    auto& root = SceneObject::Create("Soldier");
    root.SetTag("Player");
    root.SetLayer(kMoverLayer);
    root.GetTransform().SetPosition(at);
    auto& cc = root.AddComponent<CharacterController>();
    cc.SetHeight(1.8f);
    cc.SetRadius(0.35f);
    cc.SetCenter({0, 0.9f, 0});
    auto& model = SceneObject::Create("Model", &root.GetTransform());
    f.root = &root;
    f.hips = &Skeleton::BuildHumanoid(model.GetTransform(), 1.8f);
    f.head = Skeleton::FindBoneByName(model.GetTransform(), "Head");

    const char* limbs[] = {"Hips",         "Chest",         "Head",         "LeftUpperArm", "RightUpperArm",
                           "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg"};
    // Olive vest, sand sleeves, skin, dark trousers and boots.
    const unsigned kLimbColours[] = {0x3b4530, 0x5d7040, 0xe2b48e, 0xc8a878, 0xc8a878,
                                     0x3b4530, 0x3b4530, 0x2b2622, 0x2b2622};
    std::vector<kit::MeshPart> parts;
    std::vector<std::size_t> firstVertex;
    std::size_t vertexCount = 0;
    auto& smr = model.AddComponent<SkinnedMeshRenderer>();
    Matrix4x4 modelFromWorld = model.GetTransform().WorldToLocal();
    std::vector<Matrix4x4> bindposes;
    for (std::uint16_t i = 0; i < std::size(limbs); ++i) {
        Transform* bone = Skeleton::FindBoneByName(model.GetTransform(), limbs[i]);
        Matrix4x4 boneInModel = modelFromWorld * bone->LocalToWorld();
        auto piece = kit::Box({0.28f, 0.32f, 0.22f}, Color::Hex(kLimbColours[i]));
        firstVertex.push_back(vertexCount);
        vertexCount += piece->vertices.size();
        parts.push_back({piece, boneInModel});
        bindposes.push_back(boneInModel.Inverse());
        smr.bones.emplace_back(bone);

        // Limbs are on their own layer, which the figure's own capsule does not collide with.
        bone->Object().SetLayer(kLimbLayer);
        auto& body = bone->Object().AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        bone->Object().AddComponent<BoxCollider>().SetSize({0.28f, 0.32f, 0.22f});
        if (i == 2) bone->Object().SetTag("head");
        if (i > 0) {
            auto& joint = bone->Object().AddComponent<CharacterJoint>();
            Transform* parent = bone->Parent();
            while (parent && !parent->GetComponent<Rigidbody>()) parent = parent->Parent();
            if (parent) joint.connectedBody = parent->GetComponent<Rigidbody>();
        }
        f.limbs.push_back(&body);
    }
    // Skin: a box per limb, each vertex moved by its own bone alone.
    auto skin = kit::Merge(parts);
    skin->bindposes = bindposes;
    skin->boneWeights.resize(skin->vertices.size());
    for (std::uint16_t i = 0; i < static_cast<std::uint16_t>(firstVertex.size()); ++i) {
        std::size_t next = std::size_t{i} + 1;
        std::size_t end = next < firstVertex.size() ? firstVertex[next] : skin->vertices.size();
        for (std::size_t v = firstVertex[i]; v < end; ++v) skin->boneWeights[v].index = {i, 0, 0, 0};
    }
    skin->Changed();
    smr.sharedMesh = skin;
    smr.rootBone = f.hips;
    smr.SetSharedMaterial(Lit());

    auto walk = std::make_shared<AnimationClip>("Walk");
    walk->SetLength(0.8f);
    walk->SetWrapMode(WrapMode::Loop);
    std::string left =
        Skeleton::PathOf(model.GetTransform(), *Skeleton::FindBoneByName(model.GetTransform(), "LeftUpperLeg"));
    std::string right =
        Skeleton::PathOf(model.GetTransform(), *Skeleton::FindBoneByName(model.GetTransform(), "RightUpperLeg"));
    for (float t : {0.f, 0.4f, 0.8f}) {
        float swing = t == 0.4f ? -30.f : 30.f;
        walk->AddEulerKey(left, t, {swing, 0, 0});
        walk->AddEulerKey(right, t, {-swing, 0, 0});
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Base").AddState("Walk", walk);
    model.AddComponent<Animator>().SetRuntimeController(controller);
    return f;
}

}  // namespace

class World : public DeviceTest {
protected:
    void SetUp() override {
        // The ground is a fine grid drawn on the collider's top, so shadows fall on it smoothly.
        auto ground = kit::Plane({80, 80}, 160, 160, Color::Hex(0xc77b55));
        for (std::size_t i = 0; i < ground->vertices.size(); ++i) {
            Vector3& v = ground->vertices[i];
            v.y += 0.5f;
            // Bands of darker and lighter sand, as strata worn flat.
            float band = 0.94f + 0.06f * std::sin(v.x * 0.35f + v.z * 0.9f) * std::sin(v.z * 0.21f);
            ground->colors[i] = ground->colors[i] * band;
            ground->colors[i].a = 1;
        }
        ground->Changed();
        std::vector<SceneObject*> blocks{
            &Block("Floor", {80, 1, 80}, {0, -0.5f, 10}, Quaternion::Identity(), {}, ground),
            // A ramp rising 2 units over about 8, then a landing, then a wall across the way.
            &Block("Ramp", {4, 0.4f, 8.25f}, {0, 1, 6}, Quaternion::Euler(-14, 0, 0), Color::Hex(0xe0b27a)),
            &Block("Landing", {4, 2, 4}, {0, 1, 12}, Quaternion::Identity(), Color::Hex(0xd49a64)),
            &Block("Wall", {12, 4, 1}, {0, 4, 14.5f}, Quaternion::Identity(), Color::Hex(0x9c5b45)),
            // Cover out of everyone's way: crates by the ramp's foot, pillars off to the left.
            &Block("Crate", {1.2f, 1.2f, 1.2f}, {3.4f, 0.6f, 2.5f}, Quaternion::Euler(0, 20, 0), Color::Hex(0x7a8a4e)),
            &Block("Crate", {0.9f, 0.9f, 0.9f}, {3.6f, 1.65f, 2.4f}, Quaternion::Euler(0, -8, 0), Color::Hex(0x8e9c5c)),
            &Block("Pillar", {1, 6, 1}, {-7, 3, 9}, Quaternion::Identity(), Color::Hex(0xb86a4c)),
            &Block("Pillar", {1, 6, 1}, {-7, 3, 15}, Quaternion::Identity(), Color::Hex(0xb86a4c)),
            &Block("Lintel", {1.4f, 1, 7.4f}, {-7, 6.5f, 12}, Quaternion::Identity(), Color::Hex(0xa35a40)),
        };
        Bake(blocks);
        Atmosphere();
        auto& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        Vector3 eye{7.5f, 3.6f, 3.0f}, look{-0.6f, 2.6f, 12.5f};
        cam.GetTransform().SetPositionAndRotation(eye, Quaternion::LookRotation(look - eye));
        cam.AddComponent<Camera>().fieldOfView = 50;
    }
};

TEST_F(World, AFigureWalksUpTheRampIntoTheWallAndFallsAsARagdoll) {
    Figure f = MakeFigure({0, 0.05f, 0});
    f.root->AddComponent<Walker>();
    Vector3 legBefore = Skeleton::FindBoneByName(f.root->GetTransform(), "LeftUpperLeg")->LocalEulerAngles();
    device_.Advance(0.1f);
    Vector3 legAfter = Skeleton::FindBoneByName(f.root->GetTransform(), "LeftUpperLeg")->LocalEulerAngles();
    EXPECT_NE(legBefore, legAfter) << "the walk clip moves the legs";

    device_.Advance(8);
    Vector3 p = f.root->GetTransform().Position();
    EXPECT_NEAR(p.y, 2.f, 0.25f) << "climbed onto the landing";
    EXPECT_LT(p.z, 14.f - 0.3f) << "stopped by the wall";
    EXPECT_GT(p.z, 12.5f);

    // A shot at head height from behind the figure hits the head's bone collider.
    RaycastHit hit;
    Vector3 headAt = f.head->Position();
    // As a gun's ray does, it leaves out the movers' capsules and sees the limbs.
    int shotMask = ~(1 << kMoverLayer);
    ASSERT_TRUE(Physics::Raycast(headAt + Vector3{0, 0, -5}, Vector3::Forward(), hit, 10, shotMask));
    EXPECT_TRUE(hit.collider->CompareTag("head")) << hit.collider->Name();

    // Ragdoll: the animation stops, the limbs go dynamic, and the figure drops where it stood.
    f.root->GetComponentInChildren<Animator>()->SetEnabled(false);
    f.root->GetComponent<Walker>()->SetEnabled(false);
    f.root->GetComponent<CharacterController>()->SetEnabled(false);
    for (Rigidbody* limb : f.limbs) limb->SetIsKinematic(false);
    f.limbs[2]->AddForce({0, 0, -2}, ForceMode::Impulse);
    float headBefore = f.head->Position().y;
    device_.Advance(3);
    EXPECT_LT(f.head->Position().y, headBefore - 0.8f) << "the head came down";
    EXPECT_GT(f.head->Position().y, 1.5f) << "and lay on the landing, not through it";

    // Set QM_KEEP_PICTURES to look at it afterwards.
    auto picture = std::filesystem::temp_directory_path() / "qm-world-ragdoll.png";
    if (Screenshot::Capture(picture)) {
        EXPECT_GT(std::filesystem::file_size(picture), 10000u);
        if (!std::getenv("QM_KEEP_PICTURES")) std::filesystem::remove(picture);
    }
}

TEST_F(World, AnAgentFindsItsWayRoundTheWall) {
    NavMeshBuilder::BuildActive({});
    NavMeshPath path;
    auto& o = SceneObject::Create("Agent");
    o.GetTransform().SetPosition({5, 0, 13});
    auto& agent = o.AddComponent<NavMeshAgent>();
    agent.speed = 4;
    agent.SetDestination({5, 0, 17});
    Frame();
    ASSERT_TRUE(NavMesh::Active().CalculatePath({5, 0, 13}, {5, 0, 17}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.Length(), 4.5f) << "the way goes round the wall's end, not through it";
    device_.Advance(6);
    EXPECT_NEAR(Vector3::Distance(o.GetTransform().Position(), {5, 0, 17}), 0.f, 0.3f);
}

TEST_F(World, AButtonIsPressedUntilAPanelCoversIt) {
    UiSystem::Ensure();
    auto& canvasObject = SceneObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>().referenceResolution = {1280, 720};
    auto widget = [&](const char* name, Vector2 size) -> SceneObject& {
        auto& o = SceneObject::Create(name, &canvasObject.GetTransform());
        o.AddComponent<RectTransform>().sizeDelta = size;
        o.AddComponent<Image>().color = Color::Hex(0x2b3440);
        return o;
    };
    auto& play = widget("Play", {320, 90});
    int clicks = 0;
    play.AddComponent<Button>().onClick.Add(&play, [&] { ++clicks; });
    auto& label = SceneObject::Create("Label", &play.GetTransform());
    label.AddComponent<RectTransform>().Stretch();
    label.AddComponent<Text>().text = "PLAY";
    Frame();

    auto& events = EventSystem::Current();
    EXPECT_EQ(events.FindWidget("PLAY"), &play) << "the label stands for its button";
    EXPECT_TRUE(events.Press(play));
    EXPECT_EQ(clicks, 1);

    auto& panel = widget("Popup", {});
    panel.GetComponent<RectTransform>()->Stretch();
    Frame();
    EXPECT_FALSE(events.IsPressable(play));
    EXPECT_FALSE(events.Press(play));
    EXPECT_EQ(clicks, 1) << "the covering panel takes the press";
    panel.SetActive(false);
    Frame();
    EXPECT_TRUE(events.Press(play));
    EXPECT_EQ(clicks, 2);
}
