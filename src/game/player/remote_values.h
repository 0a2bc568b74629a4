#pragma once
// The remote tuning values that the player's health and damage read, each through the remote
// configuration when its owner exists and its built-in default otherwise (a scene without the
// menu's configuration owner, such as a test arena).

#include "game/services/update_checker.h"

namespace player::RemoteValues {

inline constexpr int kDefaultMaxHealth = 200;
inline constexpr float kDefaultHeadShotMultiplier = 1.5f;
inline constexpr int kDefaultShieldTimer = 3;    ///< seconds
inline constexpr int kDefaultMedKitHealth = 50;  ///< percent of the maximum health

inline services::UpdateChecker* Checker() { return services::UpdateChecker::Instance.Get().Get(); }

inline int MaxHealth() { return Checker() ? Checker()->MaxHealth() : kDefaultMaxHealth; }
inline float HeadShotDamageMultiPlier() {
    return Checker() ? Checker()->HeadShotDamageMultiPlier() : kDefaultHeadShotMultiplier;
}
inline int ShieldTimer() { return Checker() ? Checker()->ShieldTimer() : kDefaultShieldTimer; }
inline int MedKitHealth() { return Checker() ? Checker()->MedKitHealth() : kDefaultMedKitHealth; }

}  // namespace player::RemoteValues
