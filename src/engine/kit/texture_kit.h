#pragma once
// Pictures made at load: gradients, rounded panels, noise, stripes and icons drawn from text,
// painted with Cairo into engine textures (row 0 at the bottom, straight alpha).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/render/texture.h"

typedef struct _cairo cairo_t;

namespace engine::kit {

/// Top to bottom (vertical) or left to right.
std::shared_ptr<Texture> Gradient(int width, int height, Color from, Color to, bool vertical = true);
/// A filled rounded rectangle covering the texture, with an optional outline; `radius` and
/// `outline` in pixels.
std::shared_ptr<Texture> RoundedRect(int width, int height, float radius, Color fill,
                                     Color outlineColor = Color::Clear(), float outline = 0);
/// Value noise between two colours, `cell` pixels per lattice step; the same seed gives the same picture,
/// which tiles seamlessly when `cell` divides both sides.
std::shared_ptr<Texture> Noise(int width, int height, Color a, Color b, float cell, std::uint64_t seed);
/// Diagonal stripes of `stripe` pixels.
std::shared_ptr<Texture> Stripes(int width, int height, Color a, Color b, float stripe);
/// A glyph or short text centred in the texture, in the given font family (an icon font gives icons).
std::shared_ptr<Texture> TextIcon(int size, const std::string& utf8, Color color, const std::string& family = "Play");
/// Paints with Cairo on a clear surface of `width` x `height` pixels (y down from the top, as Cairo
/// draws) and returns the picture as a texture; for sheets of several shapes at once.
std::shared_ptr<Texture> Painted(int width, int height, const std::function<void(cairo_t*)>& paint);
/// Starts a closed path round a `w` x `h` rectangle at (x, y) whose corners are quarter circles of
/// radius `r` (at most half the shorter side); fill or stroke it after.
void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double r);
/// A square picture of `size` pixels, each the colour that `shade` gives for its centre (u, v):
/// 0..1 across, v up from the bottom row; x and y are the pixel's column and row.
std::shared_ptr<Texture> Shaded(int size, const std::function<Color(float u, float v, int x, int y)>& shade);
/// A `width` x `height` picture (default filtering) that `make` paints the first time its pixels
/// are read; `make` must give a picture of that size, the same each time.
std::shared_ptr<Texture> OnFirstRead(int width, int height, std::function<std::shared_ptr<Texture>()> make);
/// `src` drawn over `dst`, straight alpha.
Color Over(Color dst, Color src);
/// How much of a pixel `pixel` wide lies inside an outline at signed distance `d` from its centre
/// (positive inside): 0..1, smoothed over one pixel.
float Coverage(float d, float pixel);
/// Wraps a whole texture as a sprite.
std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> texture, Vector4 border = {});

/// Reads a PNG file into a texture (null when missing or broken).
std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path);
/// Reads a PNG held in memory (a downloaded picture) into a texture (null when it is not one).
std::shared_ptr<Texture> DecodePng(std::string_view bytes);

}  // namespace engine::kit
