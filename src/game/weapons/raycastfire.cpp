#include "game/weapons/raycastfire.h"

#include "game/weapons/basic_launcher_shooter.h"

namespace weapons {

// TODO: issue 6 casts the pellets, reports hits to the shot relay and draws impacts and tracers.
void raycastfire::Awake() {}
void raycastfire::LateUpdate() {}
void raycastfire::SetRange(float value) { range_ = value; }
void raycastfire::fire() {}
void raycastfire::fireMelee() {}
void raycastfire::SetMask(bool) {}

}  // namespace weapons
