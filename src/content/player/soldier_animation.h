#pragma once
// The soldier's motion, made in code on its skeleton: the body's locomotion in eight directions,
// crouching, jumping, landing, climbing, dying and the weapon poses of its upper body, and the
// first-person arms' clips; with the two animator controllers that play them.
//
// Body controller, layer 0 "LegsLayer": "Locomotion" (a blend over "hor" and "ver" up to 1.25),
// "Crouch" (the same at four times the values), "Jump", "Land", "Climb" (over "ver") and "Dead";
// bools "crouch", "jump", "climbladder", trigger "Dead". Layer 1 "WeaponLayer" holds the weapon:
// "Hold", "Aim", "Shoot", "Reload", "Throw", on the triggers "Aim", "Shoot" or "Fire", "Reload"
// and "GT"; the rifle comes down from "Aim" four seconds after the last shot.
//
// First-person controller, layer 0 "LegsLayer": "Idle" and "Locomotion" on the triggers "Idle"
// and "Locomotion", "Dead" on "Dead"; bools "grounded" and "jump", float "speed"; layer 1
// "WeaponLayer" with "Hold", "Shoot" and "Reload".

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimationClip;
class AnimatorController;
}  // namespace engine

namespace content::avatar {

/// The name of the body's landing state, which ends a jump.
inline constexpr const char* kLandState = "Land";

/// Every clip of the body, by name ("Idle", "RunForwardLeft", "CrouchForward", "Death"...).
const std::vector<std::shared_ptr<engine::AnimationClip>>& BodyClips();
/// Every clip of the first-person arms ("FpsIdle", "FpsWalk", "FpsShoot", "FpsReload", "FpsDead").
const std::vector<std::shared_ptr<engine::AnimationClip>>& FirstPersonClips();
/// A clip of either set by name, or null.
std::shared_ptr<engine::AnimationClip> SoldierClip(const std::string& name);

/// The shared controllers; an avatar plays its own override of them.
std::shared_ptr<engine::AnimatorController> BodyController();
std::shared_ptr<engine::AnimatorController> FirstPersonController();

}  // namespace content::avatar
