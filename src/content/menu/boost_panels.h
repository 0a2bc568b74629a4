#pragma once
// The pro-pack and XP booster cards: the dashboard, the mission screen and the respawn screen each
// carry their own copy over the same saved boost.

#include "engine/kit/ui_kit.h"

namespace economy {
class ProPackTimer;
class XpandBonusTimer;
}  // namespace economy

namespace content::menu {

/// A pro-pack card of `size` placed at `at` from the corner `corner` of `parent` (top right by
/// default), named `name`. A card narrower than 300 shows the video button's icon alone.
economy::ProPackTimer& BuildProPackPanel(engine::RectTransform& parent, const char* name, engine::Vector2 at,
                                         engine::Vector2 size, engine::Vector2 corner = {1, 1});
/// An XP booster card, placed the same way.
economy::XpandBonusTimer& BuildXpBoosterPanel(engine::RectTransform& parent, const char* name, engine::Vector2 at,
                                              engine::Vector2 size, engine::Vector2 corner = {1, 1});

}  // namespace content::menu
