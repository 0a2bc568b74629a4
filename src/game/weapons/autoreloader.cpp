/*
 * The constructor binds the message name to ReloadGun, which does nothing without a gun.
 */
#include "game/weapons/autoreloader.h"

#include "game/weapons/weapon_common_properties.h"

namespace weapons {

Autoreloader::Autoreloader() { OnMessage("ReloadGun", &Autoreloader::ReloadGun); }

void Autoreloader::ReloadGun() {
    if (gun) gun->Reload();
}

}  // namespace weapons
