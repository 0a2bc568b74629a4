/*
 * Builds trees of named bones from a flat list of specs, and finds, names and copies bones in such
 * trees. Bones are ordinary child objects matched by name, so building over an existing tree
 * reuses what is there and adds only what is lacking. Paths are relative to a root, joined by
 * slashes, with the empty path meaning the root itself.
 */
#include "engine/anim/skeleton.h"

#include <array>

#include "engine/scene/object.h"

namespace engine::Skeleton {

namespace {
/// Rest offsets of a 1.8 m figure; arms hang down a little out from the shoulders.
constexpr std::array<BoneSpec, 22> kHumanoid{{
    {"Hips", "", {0, 1.0f, 0}},
    {"Spine", "Hips", {0, 0.12f, 0}},
    {"Chest", "Spine", {0, 0.16f, 0}},
    {"Neck", "Chest", {0, 0.22f, 0}},
    {"Head", "Neck", {0, 0.1f, 0}},
    {"LeftShoulder", "Chest", {-0.06f, 0.18f, 0}},
    {"LeftUpperArm", "LeftShoulder", {-0.14f, 0, 0}},
    {"LeftLowerArm", "LeftUpperArm", {-0.02f, -0.28f, 0}},
    {"LeftHand", "LeftLowerArm", {0, -0.26f, 0}},
    {"RightShoulder", "Chest", {0.06f, 0.18f, 0}},
    {"RightUpperArm", "RightShoulder", {0.14f, 0, 0}},
    {"RightLowerArm", "RightUpperArm", {0.02f, -0.28f, 0}},
    {"RightHand", "RightLowerArm", {0, -0.26f, 0}},
    {"LeftUpperLeg", "Hips", {-0.1f, -0.05f, 0}},
    {"LeftLowerLeg", "LeftUpperLeg", {0, -0.43f, 0}},
    {"LeftFoot", "LeftLowerLeg", {0, -0.42f, 0}},
    {"LeftToes", "LeftFoot", {0, -0.08f, 0.13f}},
    {"RightUpperLeg", "Hips", {0.1f, -0.05f, 0}},
    {"RightLowerLeg", "RightUpperLeg", {0, -0.43f, 0}},
    {"RightFoot", "RightLowerLeg", {0, -0.42f, 0}},
    {"RightToes", "RightFoot", {0, -0.08f, 0.13f}},
    {"HeadTop", "Head", {0, 0.2f, 0}},
}};
// The height the offsets above add up to, from Hips to HeadTop: 1 + 0.12 + 0.16 + 0.22 + 0.1 +
// 0.2. Change it along with them, or BuildHumanoid scales wrongly.
constexpr float kHumanoidHeight = 1.8f;

// Looks at direct children only, unlike FindBoneByName.
Transform* ChildNamed(Transform& t, std::string_view name) {
    for (auto& ch : t.Object().Children()) {
        if (ch->Name() == name) return &ch->GetTransform();
    }
    return nullptr;
}

SceneObject& MakeChild(Transform& parent, std::string_view name) {
    SceneObject& p = parent.Object();
    if (p.IsTemplate()) {
        // Bones of a template are templates too; a template is owned by its parent once adopted.
        auto child = SceneObject::CreateTemplate(std::string(name));
        // Taken before the pointer is moved into the parent; the object itself stays where it is,
        // so the reference still holds.
        SceneObject& ref = *child;
        ObjectAccess::Adopt(p, std::move(child));
        return ref;
    }
    return SceneObject::Create(std::string(name), &parent);
}
}  // namespace

std::span<const BoneSpec> Humanoid() { return kHumanoid; }

// A parent must come before its children in the list, since it is looked up among the bones
// already there; one that isn't found puts the bone directly under the root. A reused bone gets
// its position set again but keeps its rotation and scale. Returns the bone of the first spec, or
// the root for an empty list.
Transform& Build(Transform& root, std::span<const BoneSpec> bones, float scale) {
    Transform* first = nullptr;
    for (const BoneSpec& b : bones) {
        Transform* parent = b.parent.empty() ? &root : FindBoneByName(root, b.parent);
        if (!parent) parent = &root;
        Transform* bone = ChildNamed(*parent, b.name);
        if (!bone) bone = &MakeChild(*parent, b.name).GetTransform();
        bone->SetLocalPosition(b.localPosition * scale);
        if (!first) first = bone;
    }
    return first ? *first : root;
}

// A height of 0.9 gives a scale of 0.5, which puts the hips at 0.5.
Transform& BuildHumanoid(Transform& root, float height) { return Build(root, Humanoid(), height / kHumanoidHeight); }

Transform* FindBone(Transform& root, std::string_view path) { return path.empty() ? &root : root.Find(path); }

// Searches depth first, each child before its own subtree, and the first match wins when names
// repeat. The root's own name is not tested.
Transform* FindBoneByName(Transform& root, std::string_view name) {
    for (auto& ch : root.Object().Children()) {
        if (ch->Name() == name) return &ch->GetTransform();
        if (Transform* t = FindBoneByName(ch->GetTransform(), name)) return t;
    }
    return nullptr;
}

// Climbs from the bone, putting each name in front, until it meets the root: Spine under Hips
// gives "Hips/Spine". The root itself and a bone outside it both give an empty string.
std::string PathOf(const Transform& root, const Transform& bone) {
    std::string path;
    for (const SceneObject* o = &bone.Object(); o; o = o->Parent()) {
        if (o == &root.Object()) return path;
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    }
    return {};
}

// Leaves `to` itself alone and sets only its descendants. A child without a namesake is skipped
// with its whole subtree.
void CopyPose(const Transform& from, Transform& to) {
    for (auto& ch : from.Object().Children()) {
        Transform* match = ChildNamed(to, ch->Name());
        if (!match) continue;
        const Transform& src = ch->GetTransform();
        match->SetLocalPosition(src.LocalPosition());
        match->SetLocalRotation(src.LocalRotation());
        match->SetLocalScale(src.LocalScale());
        CopyPose(src, *match);
    }
}

}  // namespace engine::Skeleton
