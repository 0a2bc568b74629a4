#pragma once
// The soldier's skeleton: a stylised figure two model units tall (3.6 in the world under the
// avatar's scale of 1.8), standing on its origin and facing +Z, with a weapon holder in each hand.

#include <span>
#include <string>
#include <string_view>

#include "engine/anim/skeleton.h"

namespace content::avatar {

/// Height of the figure in model units, helmet included.
inline constexpr float kModelHeight = 2.0f;
/// The uniform scale of every avatar's root object (the local copy's scale factor), giving a
/// figure 3.6 world units tall.
inline constexpr float kAvatarScale = 1.8f;

/// The bones, parents first.
std::span<const engine::BoneSpec> SoldierBones();

/// Names of the bones that other parts look up.
namespace bone {
inline constexpr std::string_view Hips = "Hips", Spine = "Spine", Chest = "Chest", Neck = "Neck", Head = "Head";
inline constexpr std::string_view LeftShoulder = "LeftShoulder", RightShoulder = "RightShoulder";
inline constexpr std::string_view LeftUpperArm = "LeftUpperArm", RightUpperArm = "RightUpperArm";
inline constexpr std::string_view LeftLowerArm = "LeftLowerArm", RightLowerArm = "RightLowerArm";
inline constexpr std::string_view LeftHand = "LeftHand", RightHand = "RightHand";
inline constexpr std::string_view LeftWeaponHolder = "LeftHandWeapons", RightWeaponHolder = "RightHandWeapons";
inline constexpr std::string_view LeftUpperLeg = "LeftUpperLeg", RightUpperLeg = "RightUpperLeg";
inline constexpr std::string_view LeftLowerLeg = "LeftLowerLeg", RightLowerLeg = "RightLowerLeg";
inline constexpr std::string_view LeftFoot = "LeftFoot", RightFoot = "RightFoot";
inline constexpr std::string_view LeftToes = "LeftToes", RightToes = "RightToes";
}  // namespace bone

/// Builds the skeleton under `root` (the model's object) and returns the hips.
engine::Transform& BuildSoldierSkeleton(engine::Transform& root);

/// Rest position of a bone in model space; throws for an unknown name.
engine::Vector3 RestPosition(std::string_view name);

/// The path of a bone under the model's object ("Hips/Spine/Chest"), for clips.
std::string BonePath(std::string_view name);

}  // namespace content::avatar
