#pragma once
// The kill feed's pictures, painted at load: the 18 award banners "UI/<banner name>" (a slanted
// plate in the award's colour with an emblem on its left end; the HUD writes the name over it) and
// the low-health blood splat "UI/BloodSplat" (a red rim that leaves the middle of the view clear)
// and the damage arrow "UI/DamageArrow".

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Device;
class Texture;
}  // namespace engine

namespace content::matchhud {

/// The banner names, streaks first (2 to 11 kills), then the special kills.
const std::vector<std::string>& BannerNames();
/// Painted plate of one banner, `width` x `height` pixels.
std::shared_ptr<engine::Texture> BannerPicture(const std::string& banner, int width, int height);
/// The damage arrow's sprite.
inline constexpr const char* kDamageArrowSprite = "UI/DamageArrow";
/// Painted damage arrow, `size` pixels square: an arrowhead pointing down and to the left, which
/// the damage HUD turns towards the attacker.
std::shared_ptr<engine::Texture> DamageArrowPicture(int size);
/// Painted blood splat, `width` x `height` pixels.
std::shared_ptr<engine::Texture> BloodSplatPicture(int width, int height);
/// Registers the banners and the splat once per device.
void RegisterFeedSprites(engine::Device& device);

}  // namespace content::matchhud
