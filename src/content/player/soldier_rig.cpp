/*
 * Holds the skeleton as one table of offsets from parent bones and answers questions about it by
 * name. The live skeleton and the rest positions both come from this table, so shapes placed by
 * rest position line up with the bones that carry them.
 */
#include "content/player/soldier_rig.h"

#include <array>
#include <stdexcept>

namespace content::avatar {

namespace {

using engine::BoneSpec;

/// Offsets from the parent, in model units. Broad shoulders, a long stride and hands that
/// reach the upper thigh: the heroic proportions of a stylised soldier, about seven heads tall.
constexpr std::array<BoneSpec, 24> kBones{{
    {"Hips", "", {0, 1.02f, 0}},
    {"Spine", "Hips", {0, 0.13f, 0}},
    {"Chest", "Spine", {0, 0.2f, 0}},
    {"Neck", "Chest", {0, 0.26f, 0}},
    {"Head", "Neck", {0, 0.08f, 0.01f}},
    {"LeftShoulder", "Chest", {-0.08f, 0.2f, 0}},
    {"LeftUpperArm", "LeftShoulder", {-0.16f, -0.02f, 0}},
    {"LeftLowerArm", "LeftUpperArm", {-0.015f, -0.29f, 0}},
    {"LeftHand", "LeftLowerArm", {-0.005f, -0.26f, 0}},
    {"LeftHandWeapons", "LeftHand", {0, -0.07f, 0.02f}},
    {"RightShoulder", "Chest", {0.08f, 0.2f, 0}},
    {"RightUpperArm", "RightShoulder", {0.16f, -0.02f, 0}},
    {"RightLowerArm", "RightUpperArm", {0.015f, -0.29f, 0}},
    {"RightHand", "RightLowerArm", {0.005f, -0.26f, 0}},
    {"RightHandWeapons", "RightHand", {0, -0.07f, 0.02f}},
    {"LeftUpperLeg", "Hips", {-0.11f, -0.06f, 0}},
    {"LeftLowerLeg", "LeftUpperLeg", {-0.005f, -0.43f, 0.01f}},
    {"LeftFoot", "LeftLowerLeg", {0, -0.42f, -0.02f}},
    {"LeftToes", "LeftFoot", {0, -0.07f, 0.14f}},
    {"RightUpperLeg", "Hips", {0.11f, -0.06f, 0}},
    {"RightLowerLeg", "RightUpperLeg", {0.005f, -0.43f, 0.01f}},
    {"RightFoot", "RightLowerLeg", {0, -0.42f, -0.02f}},
    {"RightToes", "RightFoot", {0, -0.07f, 0.14f}},
    {"HeadTop", "Head", {0, 0.3f, 0}},
}};

// The reference points into the static table and never dangles. Parent names are looked up here
// too, so a misspelt parent throws once its chain is walked.
const BoneSpec& Find(std::string_view name) {
    for (const BoneSpec& b : kBones)
        if (b.name == name) return b;
    throw std::invalid_argument("no soldier bone " + std::string(name));
}

}  // namespace

std::span<const engine::BoneSpec> SoldierBones() { return kBones; }

engine::Transform& BuildSoldierSkeleton(engine::Transform& root) { return engine::Skeleton::Build(root, kBones); }

// Adds the offsets up to the root; for LeftFoot the height is -0.42 - 0.43 - 0.06 + 1.02 = 0.11.
// Plain addition holds only while no bone is turned or scaled at rest.
engine::Vector3 RestPosition(std::string_view name) {
    const BoneSpec* b = &Find(name);
    engine::Vector3 p = b->localPosition;
    while (!b->parent.empty()) {
        b = &Find(b->parent);
        p += b->localPosition;
    }
    return p;
}

// Climbs from the bone and puts each parent in front, so LeftFoot gives
// "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot".
std::string BonePath(std::string_view name) {
    const BoneSpec* b = &Find(name);
    std::string path(b->name);
    while (!b->parent.empty()) {
        b = &Find(b->parent);
        path = std::string(b->name) + "/" + path;
    }
    return path;
}

}  // namespace content::avatar
