#pragma once
// Puts the weapons' content on a device: both gun models of every weapon, the dropped-gun
// templates, the gun pictures and the weapon sounds.

namespace engine {
class Device;
}

namespace content::weapons {

void RegisterWeapons(engine::Device& device);

}  // namespace content::weapons
