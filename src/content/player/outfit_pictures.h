#pragma once
// Pictures of the outfit pieces for the customise screen's rows: the piece seen from the front,
// painted in the first skin and shaded by a light from above left, on a clear background. Drawn
// by a small rasteriser here, so that they need no drawing context.

#include <cstdint>
#include <memory>

namespace engine {
class Texture;
}

namespace content::avatar {

/// The front view of a modelled piece, fitted to `width` x `height` pixels; null for a piece that is
/// not modelled.
std::shared_ptr<engine::Texture> OutfitPicture(std::uint8_t itemId, int width, int height);

}  // namespace content::avatar
