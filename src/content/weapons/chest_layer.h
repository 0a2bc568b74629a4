#pragma once
// The character's chest layer for the weapons: the soldier's body controller with its legs layer
// kept and, as layer 1 "ChestLayer", the upper body's weapon states that the third-person scripts
// drive: "trooperAim" (rest), "trooperFire", "trooperFire2", "trooperReload", "shieldGuard",
// "KnifeSwitchA", "KnifeSwitchB" (and the one-round, closing and throwing states beside them), on
// the triggers Fire, Reload, ReloadOnce, ReloadEnd, GT, hit1, hit2, Shield, Unshield, Aim, Idle,
// the bool SwitchA and the speed floats fireAnimationSpeed, reloadAnimationSpeed,
// reloadOnceAnimationSpeed and reloadEndAnimationSpeed (all 1 by default).
//
// A fire state is entered at once, without a blend, and returns to the rest by itself (chainsaw and
// flamethrower: on Aim). One controller per weapon kind; the weapon scripts swap them in.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimatorController;
}

namespace content::weapons {

enum class ChestVariant { Default, Revolver, Shotgun, Shield, DualPistol, Knife, Bat, Chainsaw, Flamethrower };

inline constexpr const char* kChestLayer = "ChestLayer";
/// Seconds of a rifle's chest fire state at speed 1; the scripts' fireAnimationStateSpeed scales it.
inline constexpr float kChestFireSeconds = 0.1f;
/// Seconds of the blend from the fire state back to the rest.
inline constexpr float kChestFireBlend = 0.03f;

/// The controller of a variant, made once per device.
std::shared_ptr<engine::AnimatorController> CharacterController(ChestVariant variant);
std::vector<ChestVariant> ChestVariants();
/// The third-person fireAnimationStateSpeed that makes the chest's fire state last `shotInterval`
/// (the speed sent to the animator is 1.1 times it, less 0.1), kept between 0.2 and 4.
float FireStateSpeed(float shotInterval);

}  // namespace content::weapons
