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
#include "engine/kit/texture_kit.h"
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

namespace world_test {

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

/// What the level is drawn with: its light is baked into a map that both materials share.
struct LevelLook {
    std::shared_ptr<Material> stone = std::make_shared<Material>(ShaderKind::Unlit);
    std::shared_ptr<Material> ground = std::make_shared<Material>(ShaderKind::Unlit);
};

/// A solid block: a collider and a drawn box of the same size, or of `look` when given.
SceneObject& Block(const LevelLook& level, const char* name, Vector3 size, Vector3 at, Quaternion rot, Color color,
                   std::shared_ptr<Mesh> look = nullptr) {
    auto& o = SceneObject::Create(name);
    o.GetTransform().SetPositionAndRotation(at, rot);
    o.AddComponent<BoxCollider>().SetSize(size);
    if (!look) {
        look = kit::BevelledBox(size, 0.06f, color);
        kit::ProjectUv(*look);
    }
    o.AddComponent<MeshFilter>().sharedMesh = look;
    o.AddComponent<MeshRenderer>().SetSharedMaterial(name == std::string_view("Floor") ? level.ground : level.stone);
    return o;
}

/// Lights the blocks once, as a maze is lit at load: sun, its shadows and contact darkening.
void Bake(const LevelLook& level, const std::vector<SceneObject*>& blocks) {
    std::vector<BakeTarget> targets;
    for (SceneObject* b : blocks)
        targets.push_back({b->GetComponent<MeshFilter>()->sharedMesh.get(), b->GetTransform().LocalToWorld()});
    BakeSettings light;
    light.sunDirection = kSunTravel;
    light.sun = kSun;
    light.ambient = kAmbient;
    light.occlusionRays = 24;
    light.occlusionRadius = 1.5f;
    LightmapSettings map;
    map.texelsPerUnit = 6;
    map.shadowRays = 8;
    map.sunSpread = 0.02f;
    auto lightmap = BakeLightmap(targets, light, map);
    level.stone->lightmap = lightmap;
    level.ground->lightmap = lightmap;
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

    auto& smr = model.AddComponent<SkinnedMeshRenderer>();
    // Bodies and colliders on the limbs that take hits; the skin covers every bone.
    const char* limbs[] = {"Hips",         "Chest",         "Head",         "LeftUpperArm", "RightUpperArm",
                           "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg"};
    for (std::size_t i = 0; i < std::size(limbs); ++i) {
        Transform* bone = Skeleton::FindBoneByName(model.GetTransform(), limbs[i]);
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

    // The outfit: desert fatigues, an olive vest and helmet, dark gloves and boots.
    const Color fatigues = Color::Hex(0xb49a70), vest = Color::Hex(0x55613a), skin = Color::Hex(0xd9a77f);
    const Color dark = Color::Hex(0x2e2a26), helmet = Color::Hex(0x4d5a34);
    struct Piece {
        const char* bone;
        std::shared_ptr<Mesh> mesh;
        Vector3 at;  ///< in the bone's space
    };
    auto limb = [](float r, float length, Color c) { return kit::Capsule(r, length, 8, c); };
    std::vector<Piece> pieces{
        {"Hips", kit::BevelledBox({0.34f, 0.2f, 0.22f}, 0.04f, fatigues), {0, 0.02f, 0}},
        {"Hips", kit::BevelledBox({0.36f, 0.06f, 0.24f}, 0.015f, dark), {0, 0.1f, 0}},
        {"Spine", kit::BevelledBox({0.32f, 0.2f, 0.2f}, 0.04f, fatigues), {0, 0.08f, 0}},
        {"Chest", kit::BevelledBox({0.42f, 0.3f, 0.27f}, 0.06f, vest), {0, 0.08f, 0}},
        {"Chest", kit::BevelledBox({0.3f, 0.12f, 0.08f}, 0.02f, helmet * 0.8f), {0, 0.02f, 0.14f}},
        {"Neck", limb(0.055f, 0.14f, skin), {0, 0, 0}},
        {"Head", kit::Sphere(0.11f, 12, 8, skin), {0, 0.1f, 0.01f}},
        {"Head",
         kit::Lathe({{0.0f, 0.085f}, {0.16f, 0.085f}, {0.15f, 0.1f}, {0.14f, 0.17f}, {0.1f, 0.24f}, {0.0f, 0.26f}}, 12,
                    helmet),
         {0, 0.015f, 0}},
        {"LeftUpperArm", limb(0.065f, 0.32f, fatigues), {0, -0.3f, 0}},
        {"RightUpperArm", limb(0.065f, 0.32f, fatigues), {0, -0.3f, 0}},
        {"LeftLowerArm", limb(0.055f, 0.3f, fatigues), {0, -0.28f, 0}},
        {"RightLowerArm", limb(0.055f, 0.3f, fatigues), {0, -0.28f, 0}},
        {"LeftHand", kit::BevelledBox({0.08f, 0.1f, 0.09f}, 0.02f, dark), {0, -0.05f, 0}},
        {"RightHand", kit::BevelledBox({0.08f, 0.1f, 0.09f}, 0.02f, dark), {0, -0.05f, 0}},
        {"LeftUpperLeg", limb(0.09f, 0.47f, fatigues), {0, -0.45f, 0}},
        {"RightUpperLeg", limb(0.09f, 0.47f, fatigues), {0, -0.45f, 0}},
        {"LeftLowerLeg", limb(0.075f, 0.44f, fatigues), {0, -0.42f, 0}},
        {"RightLowerLeg", limb(0.075f, 0.44f, fatigues), {0, -0.42f, 0}},
        {"LeftFoot", kit::BevelledBox({0.12f, 0.11f, 0.27f}, 0.03f, dark), {0, -0.06f, 0.05f}},
        {"RightFoot", kit::BevelledBox({0.12f, 0.11f, 0.27f}, 0.03f, dark), {0, -0.06f, 0.05f}},
    };
    std::vector<kit::MeshPart> parts;
    std::vector<std::uint16_t> boneOfPart;
    Matrix4x4 modelFromWorld = model.GetTransform().WorldToLocal();
    std::vector<Matrix4x4> bindposes;
    for (const Piece& piece : pieces) {
        Transform* bone = Skeleton::FindBoneByName(model.GetTransform(), piece.bone);
        auto known = std::find(smr.bones.begin(), smr.bones.end(), bone);
        auto index = static_cast<std::uint16_t>(known - smr.bones.begin());
        Matrix4x4 boneInModel = modelFromWorld * bone->LocalToWorld();
        if (known == smr.bones.end()) {
            smr.bones.emplace_back(bone);
            bindposes.push_back(boneInModel.Inverse());
        }
        kit::FlatShade(*piece.mesh);
        parts.push_back({piece.mesh, boneInModel * Matrix4x4::TRS(piece.at, Quaternion::Identity(), Vector3::One())});
        boneOfPart.push_back(index);
    }
    // Each piece of skin is moved by its own bone alone.
    auto skinMesh = kit::Merge(parts);
    skinMesh->bindposes = bindposes;
    skinMesh->boneWeights.clear();
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t v = 0; v < parts[i].mesh->vertices.size(); ++v)
            skinMesh->boneWeights.push_back({{boneOfPart[i], 0, 0, 0}, {1, 0, 0, 0}});
    skinMesh->Changed();
    smr.sharedMesh = skinMesh;
    smr.rootBone = f.hips;
    smr.SetSharedMaterial(Lit());

    // A rifle in the right hand, hanging along the leg: stock, body, magazine and barrel.
    auto& rifle = SceneObject::Create("Rifle", Skeleton::FindBoneByName(model.GetTransform(), "RightHand"));
    rifle.GetTransform().SetLocalPosition({0.02f, -0.06f, 0.05f});
    rifle.GetTransform().SetLocalRotation(Quaternion::Euler(-70, 0, 0));
    const Color gunmetal = Color::Hex(0x2a2d30), wood = Color::Hex(0x6b4a2e);
    auto place = [](Vector3 p) { return Matrix4x4::TRS(p, Quaternion::Identity(), Vector3::One()); };
    auto gun = kit::Merge({
        {kit::BevelledBox({0.05f, 0.09f, 0.34f}, 0.01f, gunmetal), place({0, 0, 0.1f})},
        {kit::BevelledBox({0.045f, 0.11f, 0.2f}, 0.015f, wood), place({0, -0.02f, -0.17f})},
        {kit::BevelledBox({0.035f, 0.13f, 0.05f}, 0.008f, gunmetal), place({0, -0.1f, 0.14f})},
        {kit::Cylinder(0.012f, 0.32f, 6, gunmetal),
         Matrix4x4::TRS({0, 0.015f, 0.27f}, Quaternion::Euler(90, 0, 0), Vector3::One())},
    });
    kit::FlatShade(*gun);
    rifle.AddComponent<MeshFilter>().sharedMesh = gun;
    rifle.AddComponent<MeshRenderer>().SetSharedMaterial(Lit());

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
        // Sand worn into soft bands; the ground is one flat patch, its shadows in the light map.
        auto ground = kit::Plane({80, 80}, 1, 1, Color::Hex(0xc77b55));
        for (Vector3& v : ground->vertices) v.y += 0.5f;
        ground->Changed();
        level_.ground->mainTexture = kit::Noise(128, 128, Color::Hex(0xf2e0d0), Color::Hex(0xd8bca6), 16, 7);
        level_.ground->mainTextureScale = {20, 20};
        // Sandstone laid down in thin strata: noise stretched along the beds.
        level_.stone->mainTexture = kit::Noise(64, 64, Color::Hex(0xfff4ea), Color::Hex(0xd9c2b0), 8, 11);
        level_.stone->mainTextureScale = {0.08f, 0.6f};
        const LevelLook& l = level_;
        std::vector<SceneObject*> blocks{
            &Block(l, "Floor", {80, 1, 80}, {0, -0.5f, 10}, Quaternion::Identity(), {}, ground),
            // A ramp rising 2 units over about 8, then a landing, then a wall across the way.
            &Block(l, "Ramp", {4, 0.4f, 8.25f}, {0, 1, 6}, Quaternion::Euler(-14, 0, 0), Color::Hex(0xe0b27a)),
            &Block(l, "Landing", {4, 2, 4}, {0, 1, 12}, Quaternion::Identity(), Color::Hex(0xd49a64)),
            &Block(l, "Wall", {12, 4, 1}, {0, 4, 14.5f}, Quaternion::Identity(), Color::Hex(0x9c5b45)),
            // Cover out of everyone's way: crates by the ramp's foot, pillars off to the left.
            &Block(l, "Crate", {1.2f, 1.2f, 1.2f}, {3.4f, 0.6f, 2.5f}, Quaternion::Euler(0, 20, 0),
                   Color::Hex(0x7a8a4e)),
            &Block(l, "Crate", {0.9f, 0.9f, 0.9f}, {3.6f, 1.65f, 2.4f}, Quaternion::Euler(0, -8, 0),
                   Color::Hex(0x8e9c5c)),
            &Block(l, "Pillar", {1, 6, 1}, {-7, 3, 9}, Quaternion::Identity(), Color::Hex(0xb86a4c)),
            &Block(l, "Pillar", {1, 6, 1}, {-7, 3, 15}, Quaternion::Identity(), Color::Hex(0xb86a4c)),
            &Block(l, "Lintel", {1.4f, 1, 7.4f}, {-7, 6.5f, 12}, Quaternion::Identity(), Color::Hex(0xa35a40)),
        };
        Bake(level_, blocks);
        Atmosphere();
        auto& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        Vector3 eye{3.4f, 3.3f, 2.2f}, look{-0.4f, 2.0f, 9.5f};
        cam.GetTransform().SetPositionAndRotation(eye, Quaternion::LookRotation(look - eye));
        cam.AddComponent<Camera>().fieldOfView = 50;
    }
    LevelLook level_;

    /// Draws the world to a picture in the temporary folder; set QM_KEEP_PICTURES to look at it.
    static void Keep(const char* name) {
        auto picture = std::filesystem::temp_directory_path() / name;
        if (!Screenshot::Capture(picture)) return;
        EXPECT_GT(std::filesystem::file_size(picture), 10000u);
        if (!std::getenv("QM_KEEP_PICTURES")) std::filesystem::remove(picture);
    }
};

TEST_F(World, AFigureWalksUpTheRampIntoTheWallAndFallsAsARagdoll) {
    Figure f = MakeFigure({0, 0.05f, 0});
    f.root->AddComponent<Walker>();
    Vector3 legBefore = Skeleton::FindBoneByName(f.root->GetTransform(), "LeftUpperLeg")->LocalEulerAngles();
    device_.Advance(0.1f);
    Vector3 legAfter = Skeleton::FindBoneByName(f.root->GetTransform(), "LeftUpperLeg")->LocalEulerAngles();
    EXPECT_NE(legBefore, legAfter) << "the walk clip moves the legs";

    device_.Advance(2.5f);
    Keep("qm-world-walk.png");
    device_.Advance(5.5f);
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

    Keep("qm-world-ragdoll.png");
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

}  // namespace world_test
