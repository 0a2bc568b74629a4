#pragma once
// Small types every weapon part shares: the kind of a weapon and the view a gun object belongs to.

namespace weapons {

/// What a weapon does: swings, is laid down, is thrown or shoots.
enum class WeaponType { Melee = 0, Placements = 1, Thrown = 2, Range = 3 };

/// The view of a gun object: the first-person model (local human player only) or the
/// third-person model (every copy).
enum class CharacterType { FPS = 0, ThirdPerson = 1 };

}  // namespace weapons
