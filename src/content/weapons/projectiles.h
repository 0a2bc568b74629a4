#pragma once
// The projectile and blast templates of the pool "Bullet": the rocket with its smoke trail, the
// pulse pistol's gas bomb and the cloud it leaves, the arrow, the frag grenade, the molotov
// cocktail and its shards, the remote charge, and the explosions (a fireball that turns to smoke,
// with sparks and debris; a green pulse burst; a lingering fire). Registered by name; the weapon
// objects of the player template take them from here.

namespace engine {
class Device;
}

namespace content::weapons {

inline constexpr const char* kRocket = "Weapons/Rocket";
inline constexpr const char* kPulseBomb = "Weapons/PulseBomb";
inline constexpr const char* kGasCloud = "Weapons/GasCloud";
inline constexpr const char* kArrow = "Weapons/Arrow";
inline constexpr const char* kGrenade = "Weapons/Grenade";
inline constexpr const char* kCocktail = "Weapons/Cocktail";
inline constexpr const char* kShards = "Weapons/Shards";
inline constexpr const char* kRemoteCharge = "Weapons/RemoteCharge";
/// The blast of rockets, grenades and charges.
inline constexpr const char* kExplosion = "Weapons/Explosion";
/// The gas bomb's burst.
inline constexpr const char* kPulseBurst = "Weapons/PulseBurst";
/// The cocktail's fire, which burns for the blast's stay.
inline constexpr const char* kFireBurst = "Weapons/FireBurst";

/// Registers every template above on `device`.
void RegisterWeaponProjectiles(engine::Device& device);

}  // namespace content::weapons
