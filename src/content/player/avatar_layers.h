#pragma once
// The game's own physics layers and which of them touch: the local avatar ("Player"), every
// other avatar and its hit colliders ("Body"), fallen bodies ("DeadBody"), the aim targets that
// the detector ray looks for ("PlayerDetector"), weapon pick-ups and the two landmine layers.

namespace content::avatar {

inline constexpr int kPlayerLayer = 8;
inline constexpr int kBodyLayer = 9;
inline constexpr int kDeadBodyLayer = 10;
inline constexpr int kPlayerDetectorLayer = 11;
inline constexpr int kWeaponDetectorLayer = 12;
inline constexpr int kLandmineLayer = 13;
inline constexpr int kLandmineSelfLayer = 14;

/// Names the layers on the current device and keeps fallen bodies and aim targets from pushing
/// the living: a ragdoll lies on the floor, never on a player's capsule.
void InstallAvatarLayers();

}  // namespace content::avatar
