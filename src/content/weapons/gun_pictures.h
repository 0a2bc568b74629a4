#pragma once
// Gun pictures for the screens: the model's right side, muzzle to the right, shaded as the sun
// lights it and drawn on a clear background with a soft dark rim, by a small rasteriser of its
// own so that pictures need no drawing context. Registered as the sprites "GunImage/<name>", and
// in white as "MaskGun/<name>".

#include <memory>
#include <string>

namespace engine {
class Device;
class Texture;
}  // namespace engine

namespace content::weapons {

class GunShape;

/// The side view of a model's resting shape, fitted to `width` x `height` pixels; with `front`,
/// the view from ahead (a shield shows its face).
std::shared_ptr<engine::Texture> GunPicture(const GunShape& shape, int width, int height, bool front = false);
/// "GunImage/AKM".
std::string PicturePath(const std::string& gun);
/// "MaskGun/AKM": the picture in white.
std::string MaskPath(const std::string& gun);
/// Registers the picture of every row.
void RegisterGunPictures(engine::Device& device);

}  // namespace content::weapons
