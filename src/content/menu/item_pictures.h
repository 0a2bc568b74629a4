#pragma once
// The pictures of the items that several screens show, so that an item looks the same on all of
// them: the grenade, the remote charge and the melee weapons are their own rendered pictures, the
// ones the weapon screen and the HUD show; the med kit, the currencies and the boosts are icons,
// each painted once here.

namespace content::menu {

/// The grenade's picture as the daily gifts, the crate prizes and the mission screen load it.
inline constexpr const char* kGrenadePicture = "Popup/Grenade";
/// The remote charge's picture, for the same screens.
inline constexpr const char* kRemoteChargePicture = "Popup/Remoter";
/// The med kit's picture: the first-aid case, in the red of its cross.
inline constexpr const char* kMedKitPicture = "Popup/MedKit";
/// The knife's and the bat's pictures, for the mission tasks that name them.
inline constexpr const char* kKnifePicture = "Popup/Knife";
inline constexpr const char* kBatPicture = "Popup/BaseballBat";
/// The currencies and the boosts that the rewards, the crates, the store and the daily gifts show.
inline constexpr const char* kCashPicture = "Popup/MaxCash";
inline constexpr const char* kGoldPicture = "Popup/Gold";
inline constexpr const char* kDiamondPicture = "Popup/Diamond";
inline constexpr const char* kXpBoosterPicture = "Popup/Exp";
inline constexpr const char* kProPackPicture = "Popup/Propack";

/// Registers the pictures above once: the rendered ones framed square round the item (the weapon
/// pictures are registered first, with the weapons' content), the others painted from the icon font.
void RegisterItemPictures();

}  // namespace content::menu
