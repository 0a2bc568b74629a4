#pragma once
// What the soldier wears, in colour: ten schemes of camouflage and kit, each painted into one
// small texture per outfit category that every piece of that category shares.
//
// Every texture has the same layout, so one piece fits any scheme: the upper half is the
// scheme's camouflage, the lower half a grid of plain swatches (skin, gloves, boots, straps,
// plates...). A piece takes its fabric coordinates from the camouflage and gives each plain part
// the centre of its swatch. Colour lives in the textures alone (vertex colours stay white), so
// the outfit looks the same after its pieces are merged into one mesh.

#include <memory>
#include <string>

#include "engine/math/vector.h"

namespace engine {
class Device;
class Material;
class Texture;
}  // namespace engine

namespace content::avatar {

/// Texture numbers run 1..kSchemeCount.
inline constexpr int kSchemeCount = 10;

/// The plain swatches of the lower half, by position.
enum class Swatch {
    Skin,
    SkinShade,
    Hair,
    Eye,
    Glove,
    GloveShade,
    Boot,
    Sole,
    Strap,
    Buckle,
    Plate,
    PlateShade,
    Accent,
    Lens,
    CamoDark,
    Metal,
};

/// Texture coordinates of a swatch's centre.
engine::Vector2 SwatchUv(Swatch swatch);
/// Texture coordinates of a point of camouflage: `u` and `v` 0..1 across the camouflage half.
engine::Vector2 CamoUv(float u, float v);

/// The outfit categories' texture sets.
enum class Look { Undersuit, Body, Head, Pant };

/// Resource path prefix of a look's materials; the material of texture number n is the prefix
/// followed by n. The undersuit's prefix is "asset_".
std::string LookPrefix(Look look);

/// The painted texture of a look in a scheme (1..kSchemeCount).
std::shared_ptr<engine::Texture> PaintLook(Look look, int scheme);
/// A lit, textured material of that texture, named by its resource path.
std::shared_ptr<engine::Material> LookMaterial(Look look, int scheme);

/// Registers every look's material for every scheme, painted at the first load.
void RegisterLooks(engine::Device& device);

}  // namespace content::avatar
