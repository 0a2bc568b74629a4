#pragma once
// Which of the game's layers touch: the local avatar ("Player"), every other avatar and its hit
// colliders ("Body"), fallen bodies ("DeadBody") and the aim targets that the detector ray looks
// for ("PlayerDetector"). The layers themselves are the game's one table.

#include "game/foundation/constants.h"

namespace content::avatar {

using foundation::Constants::kBodyLayer;
using foundation::Constants::kDeadBodyLayer;
using foundation::Constants::kFlamesLayer;
using foundation::Constants::kPlayerDetectorLayer;
using foundation::Constants::kPlayerLayer;
using foundation::Constants::kProjectilesLayer;
using foundation::Constants::kTracerLayer;
using foundation::Constants::kWeaponDetectorLayer;

/// Names the layers on the current device and keeps fallen bodies and aim targets from pushing
/// the living: a ragdoll lies on the floor, never on a player's capsule.
void InstallAvatarLayers();

}  // namespace content::avatar
