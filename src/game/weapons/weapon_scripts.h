#pragma once
// The per-weapon scripts that the match and the player reach directly: the grenade thrower, and
// the hit-scan shooter they fire through.

#include "game/weapons/raycastfire.h"
#include "game/weapons/scripts/throwgrenade.h"
