#pragma once
// The bot package in one include: the registry and the senses, the brain and its walker, the
// behaviours, cover, the gun and the aim, animation and voice. The bot preparation of the player
// template adds the brain's components and wires them together.

#include "game/bots/animation_script.h"
#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/bots/cover.h"
#include "game/bots/custom_ai_behaviour.h"
#include "game/bots/gun_script.h"
#include "game/bots/interaction_behaviours.h"
#include "game/bots/movement_behaviours.h"
#include "game/bots/navmesh_interface.h"
#include "game/bots/reaction_behaviours.h"
#include "game/bots/rotate_to_aim_gun_script.h"
#include "game/bots/sound_script.h"
#include "game/bots/squads.h"
#include "game/bots/target_script.h"
#include "game/bots/world_objects.h"
