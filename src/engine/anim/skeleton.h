#pragma once
// Skeleton helpers for content: building a bone hierarchy by name, finding bones by path and
// copying a pose from one skeleton to another of the same names.

#include <span>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace engine {

class Transform;

/// One bone of a hierarchy description: its name, its parent's name ("" = the root) and its
/// rest offset from the parent in metres.
struct BoneSpec {
    std::string_view name;
    std::string_view parent;
    Vector3 localPosition;
};

namespace Skeleton {

/// The humanoid bones, for a figure 1.8 m tall standing on the root's origin facing +Z:
/// Hips/Spine/Chest/Neck/Head, Chest/{Left,Right}Shoulder/...UpperArm/...LowerArm/...Hand,
/// Hips/{Left,Right}UpperLeg/...LowerLeg/...Foot/...Toes.
std::span<const BoneSpec> Humanoid();

/// Creates the bones under `root` in order (a parent before its children); a bone whose parent
/// is missing goes under the root. Positions are scaled by `scale`. Returns the first bone.
Transform& Build(Transform& root, std::span<const BoneSpec> bones, float scale = 1);
/// Builds the humanoid under `root`, scaled to `height` metres; returns the hips.
Transform& BuildHumanoid(Transform& root, float height = 1.8f);

/// The bone at a path under root ("Hips/Spine"), or null; "" is the root.
Transform* FindBone(Transform& root, std::string_view path);
/// The first bone of that name anywhere under root, depth first, or null.
Transform* FindBoneByName(Transform& root, std::string_view name);
/// The path of `bone` under `root` ("Hips/Spine"); "" for the root or a bone outside it.
std::string PathOf(const Transform& root, const Transform& bone);
/// Copies the local poses of every bone under `from` onto the bone of the same path under `to`.
void CopyPose(const Transform& from, Transform& to);

}  // namespace Skeleton

}  // namespace engine
