#pragma once
// Dropped guns: the templates "Guns/<name>" of the 28 shop guns, which the gun-model manager
// pools and a death drops. Each is the gun's resting model at the avatar's size, lying on its side,
// with a trigger box that the pickup detector touches once the gun is set down.

#include <memory>
#include <string>

namespace engine {
class Device;
class SceneObject;
}  // namespace engine

namespace content::weapons {

struct GunRow;

/// "Guns/AKM".
std::string DroppedGunPath(const std::string& gun);
std::unique_ptr<engine::SceneObject> BuildDroppedGun(const GunRow& row);
void RegisterDroppedGuns(engine::Device& device);

}  // namespace content::weapons
