/*
 * Puts the weapons' models, pictures, effects and projectile templates on one device, one
 * registration call after another. A DeviceScope covers the whole sequence, including
 * AddWeaponSounds, which takes no device argument.
 */
#include "content/weapons/weapon_content.h"

#include "content/weapons/dropped_guns.h"
#include "content/weapons/effects.h"
#include "content/weapons/gun_models.h"
#include "content/weapons/gun_pictures.h"
#include "content/weapons/gun_sounds.h"
#include "content/weapons/projectiles.h"
#include "engine/core/device.h"

namespace content::weapons {

void RegisterWeapons(engine::Device& device) {
    engine::DeviceScope scope(device);
    RegisterGunModels(device);
    RegisterDroppedGuns(device);
    RegisterGunPictures(device);
    AddWeaponSounds();
    RegisterWeaponEffects(device);
    RegisterWeaponProjectiles(device);
}

}  // namespace content::weapons
