#pragma once
// The pictures of the items that several menu screens show, so that an item looks the same on all
// of them: the grenade is its own rendered picture, the one the weapon screen and the HUD show.

namespace content::menu {

/// The grenade's picture as the daily gifts, the crate prizes and the mission screen load it.
inline constexpr const char* kGrenadePicture = "Popup/Grenade";

/// Registers kGrenadePicture as the grenade's rendered picture, framed square (the weapon pictures
/// are registered first, with the weapons' content).
void RegisterItemPictures();

}  // namespace content::menu
