#pragma once
// The weapons' sounds, made with the sound kit and put into the device's audio library: per gun
// "<name>_fire", "<name>_ready", "<name>_reload" and what its script plays besides ("_reload2",
// "_pump", "_open", "_oneRound", "_close", "_aim", "_place", "_servo"), and the fixed ids the
// weapon code names ("dryfire", "explosion", "Melee", "slugImpact", "sawimpact", "switchweapon",
// "glassbreak", "HideDefault", "Gun Change2"). None of them loops: nothing stops a sound when the
// gun is put away.

#include <string>
#include <vector>

#include "content/weapons/gun_table.h"

namespace content::weapons {

/// The ids a gun's script plays ("AKM_fire", ...).
std::vector<std::string> GunSoundIds(const GunRow& row);
/// The shared ids.
const std::vector<std::string>& FixedSoundIds();
/// Adds every weapon sound to the current device's audio library (ids already there are kept).
void AddWeaponSounds();

}  // namespace content::weapons
