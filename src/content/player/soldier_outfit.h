#pragma once
// The soldier's outfit pieces, each a skinned mesh of its own: body kit (with the undersuit of
// shirt, face and gloves as its first child), headgear and trousers with boots. Items 5, 15 and
// 25 are the outfit every new player wears.

#include <cstdint>
#include <string>
#include <vector>

#include "content/player/skin_builder.h"

namespace content::avatar {

/// The catalogue categories, in the catalogue's numbering.
enum class OutfitCategory : int { Body = 0, Head = 1, Pant = 2 };

struct OutfitItem {
    std::uint8_t itemId;
    OutfitCategory category;
    std::string name;  ///< the object name of the piece on the model
};

/// Every piece modelled on the soldier, body first, then head, then trousers.
const std::vector<OutfitItem>& OutfitItems();
/// The default outfit.
inline constexpr std::uint8_t kDefaultBody = 5, kDefaultHead = 15, kDefaultPant = 25;

/// The look (texture set) of a category.
Look LookOf(OutfitCategory category);

/// Shapes of an outfit piece; throws for an id that is not modelled.
void BuildOutfitPiece(std::uint8_t itemId, SkinBuilder& out);
/// Shapes of the undersuit worn under a body piece: shirt, neck, face and gloves.
void BuildUndersuit(std::uint8_t bodyItemId, SkinBuilder& out);
/// The first-person arms: sleeves, gloves and the edge of the body kit, on the same skeleton.
void BuildFirstPersonArms(SkinBuilder& out);

}  // namespace content::avatar
