#include "content/player/soldier_model.h"

#include "content/player/avatar_layers.h"
#include "content/player/soldier_animation.h"
#include "content/player/soldier_rig.h"
#include "content/weapons/chest_layer.h"
#include "engine/anim/aim_ik.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/skeleton.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/mesh_kit.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/object.h"

namespace content::avatar {

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

/// Hands the aim solver on its object the world position of the aim point each frame, just
/// before the solver runs (it comes earlier on the object).
class AimPointFeeder : public engine::Behaviour {
public:
    engine::Ref<Transform> point;
    engine::Ref<engine::AimIK> solver;
    void LateUpdate() override {
        if (point && solver) solver->target = point->Position();
    }
};

Transform& Bone(Transform& root, std::string_view name) {
    Transform* t = engine::Skeleton::FindBoneByName(root, name);
    if (!t) throw std::logic_error("the soldier has no bone " + std::string(name));
    return *t;
}

/// Turns a hand's weapon holder so that, in the first frame of `pose`, a gun in it points along
/// the figure's forward (turned by `aim`) with its top up.
void AlignHolder(Transform& root, std::string_view holder, const engine::AnimationClip& pose, Quaternion aim) {
    Transform& h = Bone(root, holder);
    // The hand's turn in the model: the clip's first keys composed down the chain from the hips.
    Quaternion hand = Quaternion::Identity();
    std::string path;
    std::string full = BonePath(h.Parent()->Name());
    for (std::size_t start = 0; start <= full.size();) {
        std::size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        path = full.substr(0, end);
        if (const engine::BoneCurve* curve = pose.FindCurve(path); curve && !curve->rotation.empty())
            hand = hand * curve->rotation.front().value;
        start = end + 1;
    }
    h.SetLocalRotation(Quaternion::Inverse(hand) * aim);
}

/// The model's object under `parent` with the skeleton and both weapon holders, aligned to the
/// first frame of `pose`; returns the hips.
Transform& Rigged(CharacterModel& m, SceneObject& object, const engine::AnimationClip& pose, Quaternion aim) {
    m.object = &object;
    Transform& root = object.GetTransform();
    Transform& hips = BuildSoldierSkeleton(root);
    m.rightHandWeapons = &Bone(root, bone::RightWeaponHolder);
    m.leftHandWeapons = &Bone(root, bone::LeftWeaponHolder);
    AlignHolder(root, bone::RightWeaponHolder, pose, aim);
    AlignHolder(root, bone::LeftWeaponHolder, pose, aim);
    return hips;
}

engine::SkinnedMeshRenderer& Skinned(SceneObject& o, const SkinBuilder& shapes, Transform& skeletonRoot,
                                     std::shared_ptr<engine::Material> material) {
    auto& r = o.AddComponent<engine::SkinnedMeshRenderer>();
    shapes.BuildInto(r, skeletonRoot);
    r.SetSharedMaterial(std::move(material));
    return r;
}

/// A hit collider or ragdoll shape of one bone, in the bone's space (model units).
struct LimbShape {
    std::string_view bone;
    engine::ColliderShape shape;
    Vector3 size;  ///< box size; or radius, height for a capsule along Y; or radius for a sphere
    Vector3 center;
    float mass;               ///< relative mass of the ragdoll body
    std::string_view parent;  ///< the body it hangs from; empty for the hips
    Vector3 twistAxis;        ///< the joint's twist axis, local
    float lowTwist, highTwist, swing1, swing2;
};

using engine::ColliderShape;
constexpr ColliderShape kBox = ColliderShape::Box, kSphere = ColliderShape::Sphere, kCapsule = ColliderShape::Capsule;

/// The trunk and the head, each on its own bone; the spine comes first, since its collider is
/// the root bone of the merged outfit.
const LimbShape kTrunk[] = {
    {bone::Spine, kBox, {0.34f, 0.22f, 0.24f}, {0, 0.1f, 0}, 2.5f, bone::Hips, {0, 1, 0}, -15, 15, 20, 15},
    {bone::Hips, kBox, {0.36f, 0.2f, 0.26f}, {0, -0.02f, 0}, 3, {}, {}, 0, 0, 0, 0},
    {bone::Chest, kBox, {0.44f, 0.3f, 0.3f}, {0, 0.12f, 0}, 3, bone::Spine, {0, 1, 0}, -15, 15, 20, 15},
    {bone::Head, kSphere, {0.15f, 0, 0}, {0, 0.12f, 0.01f}, 1.2f, bone::Chest, {0, 1, 0}, -40, 40, 30, 30},
};

/// A limb that both sides have: its bone and the bone it hangs from on each side, and one shape
/// (whose own bone names are left empty) for both.
struct PairedLimb {
    struct Side {
        std::string_view bone, parent;
    } left, right;
    LimbShape shape;
};

const PairedLimb kPairedLimbs[] = {
    {{bone::LeftUpperArm, bone::Chest},
     {bone::RightUpperArm, bone::Chest},
     {{}, kCapsule, {0.07f, 0.34f, 0}, {0, -0.145f, 0}, 1, {}, {0, -1, 0}, -60, 60, 80, 60}},
    {{bone::LeftLowerArm, bone::LeftUpperArm},
     {bone::RightLowerArm, bone::RightUpperArm},
     {{}, kCapsule, {0.06f, 0.34f, 0}, {0, -0.15f, 0}, 0.8f, {}, {1, 0, 0}, -120, 0, 10, 10}},
    {{bone::LeftUpperLeg, bone::Hips},
     {bone::RightUpperLeg, bone::Hips},
     {{}, kCapsule, {0.09f, 0.47f, 0}, {0, -0.215f, 0}, 2, {}, {1, 0, 0}, -90, 30, 30, 20}},
    {{bone::LeftLowerLeg, bone::LeftUpperLeg},
     {bone::RightLowerLeg, bone::RightUpperLeg},
     {{}, kCapsule, {0.075f, 0.5f, 0}, {0, -0.22f, 0}, 1.5f, {}, {1, 0, 0}, 0, 130, 5, 5}},
};

/// Every limb: the trunk, then each paired limb on the left and on the right.
std::vector<LimbShape> AllLimbs() {
    std::vector<LimbShape> limbs(std::begin(kTrunk), std::end(kTrunk));
    for (const PairedLimb& paired : kPairedLimbs) {
        for (const PairedLimb::Side& side : {paired.left, paired.right}) {
            LimbShape limb = paired.shape;
            limb.bone = side.bone;
            limb.parent = side.parent;
            limbs.push_back(limb);
        }
    }
    return limbs;
}

engine::Collider& AddShape(SceneObject& o, const LimbShape& limb, float shrink) {
    switch (limb.shape) {
        case ColliderShape::Box: {
            auto& c = o.AddComponent<engine::BoxCollider>();
            c.SetSize(limb.size * shrink);
            c.SetCenter(limb.center);
            return c;
        }
        case ColliderShape::Sphere: {
            auto& c = o.AddComponent<engine::SphereCollider>();
            c.SetRadius(limb.size.x * shrink);
            c.SetCenter(limb.center);
            return c;
        }
        default: {
            auto& c = o.AddComponent<engine::CapsuleCollider>();
            c.SetRadius(limb.size.x * shrink);
            c.SetHeight(limb.size.y * shrink);
            c.SetCenter(limb.center);
            return c;
        }
    }
}

/// Hit colliders, kinematic ragdoll bodies, their switched-off ragdoll shapes and the joints.
void Limbs(ThirdPersonModel& m, Transform& skeleton) {
    const std::vector<LimbShape> limbs = AllLimbs();
    for (const LimbShape& limb : limbs) {
        SceneObject& o = Bone(skeleton, limb.bone).Object();
        o.SetLayer(kBodyLayer);
        m.boneColliders.push_back(&AddShape(o, limb, 1));
        auto& body = o.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetMass(limb.mass * 6);
        body.SetDrag(0.05f);
        body.SetAngularDrag(0.4f);
        auto& shape = AddShape(o, limb, 0.92f);
        shape.SetEnabled(false);
        m.ragdollColliders.push_back(&shape);
        if (limb.bone == bone::Hips)
            m.bodies.insert(m.bodies.begin(), &body);
        else
            m.bodies.push_back(&body);
        // The tag makes a hit on the head a head shot (accessory number 3 of the shot relay).
        if (limb.bone == bone::Head) o.SetTag("head");
    }
    for (const LimbShape& limb : limbs) {
        if (limb.parent.empty()) continue;
        SceneObject& o = Bone(skeleton, limb.bone).Object();
        auto& joint = o.AddComponent<engine::CharacterJoint>();
        joint.connectedBody = Bone(skeleton, limb.parent).GetComponent<engine::Rigidbody>();
        joint.axis = limb.twistAxis;
        joint.swingAxis = limb.twistAxis.y != 0 ? Vector3::Forward() : Vector3::Up();
        joint.lowTwistLimit = limb.lowTwist;
        joint.highTwistLimit = limb.highTwist;
        joint.swing1Limit = limb.swing1;
        joint.swing2Limit = limb.swing2;
    }
}

/// Insignia that the pro pack swaps: a plain patch, or a gold one with a stripe on the helmet.
void ProPackInsignia(ThirdPersonModel& m, Transform& skeleton) {
    auto lit = [](engine::Color c) {
        auto mat = std::make_shared<engine::Material>(engine::ShaderKind::LitVertexColor);
        mat->emission = c * 0.25f;
        return mat;
    };
    auto patch = [&](const char* name, std::string_view bone, Vector3 at, Vector3 size, engine::Color c) {
        SceneObject& o = Child(Bone(skeleton, bone), name, at);
        auto mesh = engine::kit::BevelledBox(size, 0.006f, c);
        o.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
        o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(lit(c));
        return &o;
    };
    Vector3 shoulder{-0.06f, 0.02f, 0};
    m.propackOff.push_back(
        patch("StandardPatch", bone::LeftUpperArm, shoulder, {0.012f, 0.07f, 0.07f}, engine::Color::Hex(0x4a4a3a)));
    SceneObject* gold =
        patch("ProPackPatch", bone::LeftUpperArm, shoulder, {0.014f, 0.08f, 0.08f}, engine::Color::Hex(0xe8b830));
    SceneObject* stripe =
        patch("ProPackStripe", bone::Head, {0, 0.3f, -0.03f}, {0.03f, 0.012f, 0.3f}, engine::Color::Hex(0xe8b830));
    for (SceneObject* o : {gold, stripe}) {
        o->SetActive(false);
        m.propackOn.push_back(o);
    }
}

}  // namespace

SceneObject& Child(Transform& parent, std::string name, Vector3 at) {
    auto& o = SceneObject::Create(std::move(name), &parent);
    o.GetTransform().SetLocalPosition(at);
    return o;
}

std::shared_ptr<engine::Material> LoadLook(Look look, int scheme) {
    std::string path = LookPrefix(look) + std::to_string(scheme);
    if (auto m = engine::Device::Current().Assets().Load<engine::Material>(path)) return m;
    return LookMaterial(look, scheme);
}

ThirdPersonModel BuildThirdPersonModel(Transform& parent, int scheme) {
    ThirdPersonModel m;
    // Guns point along the figure; the left holder carries off-hand items the same way.
    m.hips = &Rigged(m, Child(parent, "ThirdPersonCharacter"), *SoldierClip("Hold"), Quaternion::Euler(6, 0, 0));
    Transform& root = m.object->GetTransform();
    m.head = &Bone(root, bone::Head);

    m.outfit = &Child(root, "Outfit");
    for (const OutfitItem& item : OutfitItems()) {
        SkinBuilder shapes;
        BuildOutfitPiece(item.itemId, shapes);
        SceneObject& piece = Child(m.outfit->GetTransform(), item.name);
        auto& renderer = Skinned(piece, shapes, root, LoadLook(LookOf(item.category), scheme));
        m.pieces.push_back({item, &renderer, LookPrefix(LookOf(item.category))});
        if (item.category == OutfitCategory::Body) {
            // A body piece's first child is the skin under it, dressed from the "asset_" set.
            SkinBuilder suit;
            BuildUndersuit(item.itemId, suit);
            Skinned(Child(piece.GetTransform(), "Skin"), suit, root, LoadLook(Look::Undersuit, scheme));
        }
    }

    m.animator = &m.object->AddComponent<engine::Animator>();
    // The body's legs with the rifle's chest layer; each third-person gun swaps in its own variant.
    m.animator->SetRuntimeController(std::make_shared<engine::AnimatorOverrideController>(
        weapons::CharacterController(weapons::ChestVariant::Default)));

    // The aim targets turn with the received vertical aim; the solver bends the spine towards
    // the point ahead of them.
    m.aimTargets = &Child(root, "AimTargets", RestPosition(bone::Chest) + Vector3{0, 0.2f, 0}).GetTransform();
    m.aimPoint = &Child(*m.aimTargets, "AimPoint", {0, 0, 6}).GetTransform();
    auto& feeder = m.object->AddComponent<AimPointFeeder>();
    m.aimIk = &m.object->AddComponent<engine::AimIK>();
    feeder.point = m.aimPoint;
    feeder.solver = m.aimIk;
    m.aimIk->aimTransform = m.rightHandWeapons;
    m.aimIk->AddBone(Bone(root, bone::Spine), 0.35f);
    m.aimIk->AddBone(Bone(root, bone::Chest), 0.65f);
    m.aimIk->weight = 0.6f;  // a nudge: the weapon scripts switch it off for throws and reloads

    Limbs(m, root);
    ProPackInsignia(m, root);
    return m;
}

FirstPersonModel BuildFirstPersonModel(Transform& eye, int scheme) {
    FirstPersonModel m;
    // The eye sits a little in front of the head bone and above it.
    Vector3 eyeInModel = RestPosition(bone::Head) + Vector3{0, 0.1f, 0.1f};
    Rigged(m, Child(eye, "FPSCharacter", -eyeInModel + Vector3{0, 0.02f, -0.06f}), *SoldierClip("FpsIdle"),
           Quaternion::Identity());
    Transform& root = m.object->GetTransform();
    SkinBuilder arms;
    BuildFirstPersonArms(arms);
    m.arms = &Skinned(Child(root, "Arms"), arms, root, LoadLook(Look::Undersuit, scheme));
    m.animator = &m.object->AddComponent<engine::Animator>();
    m.animator->SetRuntimeController(std::make_shared<engine::AnimatorOverrideController>(FirstPersonController()));
    return m;
}

}  // namespace content::avatar
