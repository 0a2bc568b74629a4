#pragma once
// The small effects of a shot, all taken from the pool "Bullet": the impact on a wall (sparks, dust
// and a scorch), the blood of a hit on a player, the puff of a melee strike, the blood decal, the
// tracer that other players' shots draw and the spent brass case. Each returns itself to the pool
// a little after it is taken. Registered as templates under the names below.

namespace engine {
class Device;
}

namespace content::weapons {

inline constexpr const char* kImpactWall = "ImpactWall";
inline constexpr const char* kImpactBlood = "ImpactBlood";
inline constexpr const char* kImpactMelee = "ImpactMelee";
inline constexpr const char* kBloodDecal = "BloodDecal";
inline constexpr const char* kBulletTracer = "BulletTracer";
inline constexpr const char* kShell = "Shell";

/// Seconds each effect stays out of the pool.
inline constexpr float kImpactLife = 1.5f, kBloodLife = 1.2f, kDecalLife = 12, kTracerLife = 0.6f, kShellLife = 4;
/// Tracer speed, units per second.
inline constexpr float kTracerSpeed = 200;

/// Registers the effect templates.
void RegisterWeaponEffects(engine::Device& device);

}  // namespace content::weapons
