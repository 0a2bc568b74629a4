#pragma once
// The clan logos: heraldic shields, each with its own field and emblem, drawn at load. A clan's
// icon id is its logo's place in ClanLogos().

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace content::menu {

/// The logos, in icon-id order; made on the first call, the same sprites after.
const std::vector<std::shared_ptr<engine::Sprite>>& ClanLogos();

}  // namespace content::menu
