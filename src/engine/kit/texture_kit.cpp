/*
 * Builds textures in code, either by drawing with Cairo or by computing each pixel, and wraps them
 * as sprites. Drawings go through a Canvas, which turns Cairo's premultiplied, top-down pixels
 * into straight alpha with the bottom row first. Painted and Shaded do their work during the call;
 * the other texture makers give the Texture a callback that fills it later. Such callbacks hold
 * their settings by value, and anything a caller's function refers to must live until it runs.
 */
#include "engine/kit/texture_kit.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/math/mathf.h"

namespace engine::kit {

namespace {

/// A Cairo surface to paint on, copied into a texture at the end.
class Canvas {
public:
    Canvas(int w, int h)
        : w_(std::max(1, w)),
          h_(std::max(1, h)),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_)),
          cr_(cairo_create(surface_)) {}
    // Matches the two create calls in the constructor; a copied Canvas would release both a second
    // time, hence the deleted copies.
    ~Canvas() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* operator*() { return cr_; }

    std::shared_ptr<Texture> Finish() {
        auto t = std::make_shared<Texture>(w_, h_);
        CopyInto(*t);
        t->Apply();
        return t;
    }

    /// Copies the picture into `t`, a texture of the canvas's size.
    void CopyInto(Texture& t) {
        // Cairo may still hold drawing back, and requires a flush before its pixel memory is read
        // directly.
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        int stride = cairo_image_surface_get_stride(surface_);
        for (int y = 0; y < h_; ++y) {
            // Cairo's rows run from the top; its pixels are premultiplied BGRA in native order.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            // Turns the picture over: in a canvas 4 rows high, Cairo's row 0 goes to texture row
            // 3.
            std::uint8_t* out = &t.Pixels()[static_cast<std::size_t>(h_ - 1 - y) * w_ * 4];
            for (int x = 0; x < w_; ++x) {
                std::uint32_t p = row[x];
                std::uint8_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                // Undoes the premultiplying: a stored 64 at alpha 128 becomes 127. Alpha 0 gives 0
                // instead of dividing by zero.
                auto un = [a](std::uint8_t c) { return a ? static_cast<std::uint8_t>(std::min(255, c * 255 / a)) : 0; };
                out[x * 4 + 0] = un(r);
                out[x * 4 + 1] = un(g);
                out[x * 4 + 2] = un(b);
                out[x * 4 + 3] = a;
            }
        }
    }

private:
    // Fields are initialised in this order, and each later one is built from those before it, so
    // they must not be rearranged.
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void Source(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

/// A picture that `paint` paints with Cairo the first time its pixels are read.
std::shared_ptr<Texture> PaintedLater(int width, int height, std::function<void(cairo_t*)> paint) {
    // Clamped here as well as in Canvas so that texture and canvas agree in size, which CopyInto
    // relies on.
    width = std::max(1, width);
    height = std::max(1, height);
    return std::make_shared<Texture>(width, height, [width, height, paint = std::move(paint)](Texture& into) {
        Canvas c(width, height);
        paint(*c);
        c.CopyInto(into);
    });
}

}  // namespace

// Calls `paint` before returning, so it may refer to the caller's locals.
std::shared_ptr<Texture> Painted(int width, int height, const std::function<void(cairo_t*)>& paint) {
    Canvas c(width, height);
    paint(*c);
    return c.Finish();
}

std::shared_ptr<Texture> Gradient(int width, int height, Color from, Color to, bool vertical) {
    return PaintedLater(width, height, [=](cairo_t* cr) {
        cairo_pattern_t* p =
            vertical ? cairo_pattern_create_linear(0, 0, 0, height) : cairo_pattern_create_linear(0, 0, width, 0);
        // Offset 0 is the left edge or, when vertical, the top of the picture, which is the
        // texture's last row.
        cairo_pattern_add_color_stop_rgba(p, 0, from.r, from.g, from.b, from.a);
        cairo_pattern_add_color_stop_rgba(p, 1, to.r, to.g, to.b, to.a);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        // The context keeps its own reference to the pattern, so this only gives up ours.
        cairo_pattern_destroy(p);
    });
}

void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side: 40 by 20 with a radius of 15 uses 10, giving
    // round ends. The sides must not be negative, as clamp needs its bounds in order.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    // Stops Cairo from joining the first arc to a point left by earlier drawing. The straight
    // sides are the lines it adds between arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -Mathf::PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, Mathf::PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, Mathf::PI / 2, Mathf::PI);
    cairo_arc(cr, x + r, y + r, r, Mathf::PI, 3 * Mathf::PI / 2);
    cairo_close_path(cr);
}

std::shared_ptr<Texture> RoundedRect(int width, int height, float radius, Color fill, Color outlineColor,
                                     float outline) {
    return PaintedLater(width, height, [=](cairo_t* cr) {
        // A stroke is centred on its path, so half its width is kept clear. With an outline of 4
        // on a width of 100 the path runs from 2 to 98 and the stroke reaches the edges exactly.
        double inset = outline * 0.5;
        RoundedPath(cr, inset, inset, width - 2 * inset, height - 2 * inset, radius);
        Source(cr, fill);
        if (outline > 0) {
            // Keeps the path for the stroke that follows; a plain fill would clear it.
            cairo_fill_preserve(cr);
            Source(cr, outlineColor);
            cairo_set_line_width(cr, outline);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    });
}

std::shared_ptr<Texture> Noise(int width, int height, Color a, Color b, float cell, std::uint64_t seed) {
    return std::make_shared<Texture>(std::max(1, width), std::max(1, height), [=](Texture& into) {
        Texture* t = &into;
        const float step = std::max(1.f, cell);
        // The lattice wraps round, so the picture tiles when `cell` divides its size.
        int gw = std::max(1, static_cast<int>(std::ceil(width / step))),
            gh = std::max(1, static_cast<int>(std::ceil(height / step)));
        RandomSource rng(seed);
        std::vector<float> lattice(static_cast<std::size_t>(gw) * gh);
        for (auto& v : lattice) v = rng.Value();
        // Wraps the neighbour past the last column to the first: with width 64 and cell 16, x = 60
        // blends column 3 with column 0.
        auto at = [&](int x, int y) { return lattice[static_cast<std::size_t>(y % gh) * gw + x % gw]; };
        for (int y = 0; y < t->Height(); ++y)
            for (int x = 0; x < t->Width(); ++x) {
                float fx = x / step, fy = y / step;
                int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                float sx = fx - ix, sy = fy - iy;
                // Eases the blend so it is flat at the lattice points, which hides the grid: 0.25
                // becomes about 0.156.
                sx = sx * sx * (3 - 2 * sx);
                sy = sy * sy * (3 - 2 * sy);
                float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
                float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
                t->SetPixel(x, y, Color::Lerp(a, b, top + (bottom - top) * sy));
            }
    });
}

std::shared_ptr<Texture> Shaded(int size, const std::function<Color(float u, float v, int x, int y)>& shade) {
    auto picture = std::make_shared<Texture>(size, size);
    // Samples are taken at pixel centres: a size of 4 gives u = 0.125, 0.375, 0.625 and 0.875.
    const float pixel = 1.f / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) picture->SetPixel(x, y, shade((x + 0.5f) * pixel, (y + 0.5f) * pixel, x, y));
    picture->Apply();
    return picture;
}

std::shared_ptr<Texture> OnFirstRead(int width, int height, std::function<std::shared_ptr<Texture>()> make) {
    return std::make_shared<Texture>(width, height, [make = std::move(make)](Texture& into) {
        const std::shared_ptr<Texture> picture = make();
        // A null or wrongly sized picture leaves the texture's pixels as they were. A matching one
        // has its pixels moved out, so `make` must return a texture that nothing else uses.
        if (picture && picture->Width() == into.Width() && picture->Height() == into.Height())
            into.Pixels() = std::move(picture->Pixels());
    });
}

// Blends colours with straight alpha, so the sum is divided by the resulting alpha. Two layers at
// 0.5 give 0.75, with `src` counting for two thirds of the colour.
Color Over(Color dst, Color src) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return Color::Clear();
    const float k = dst.a * (1 - src.a);
    return {(src.r * src.a + dst.r * k) / a, (src.g * src.a + dst.g * k) / a, (src.b * src.a + dst.b * k) / a, a};
}

// Turns a distance from an edge, positive inside, into a soft edge one pixel wide: 0 gives 0.5,
// and half a pixel either way gives 1 or 0. `pixel` must be above zero.
float Coverage(float d, float pixel) { return std::clamp(d / pixel + 0.5f, 0.f, 1.f); }

std::shared_ptr<Texture> Stripes(int width, int height, Color a, Color b, float stripe) {
    return PaintedLater(width, height, [=](cairo_t* cr) {
        Source(cr, a);
        cairo_paint(cr);
        Source(cr, b);
        const float band = std::max(1.f, stripe);
        // Bands lean right by the full height on their way down, so the first starts that far to
        // the left to cover the lower corner. The band's minimum of 1 keeps the loop advancing.
        for (float x = -static_cast<float>(height); x < width; x += 2 * band) {
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x + band, 0);
            cairo_line_to(cr, x + band + height, height);
            cairo_line_to(cr, x + height, height);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
    });
}

std::shared_ptr<Texture> TextIcon(int size, const std::string& utf8, Color color, const std::string& family) {
    return PaintedLater(size, size, [=](cairo_t* cr) {
        cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, size * 0.8);
        cairo_text_extents_t e;
        cairo_text_extents(cr, utf8.c_str(), &e);
        // Centres the visible ink, not the text's origin: at size 100, ink 60 wide with a bearing
        // of 5 starts its origin at 15 and covers 20 to 80.
        cairo_move_to(cr, (size - e.width) / 2 - e.x_bearing, (size - e.height) / 2 - e.y_bearing);
        Source(cr, color);
        cairo_show_text(cr, utf8.c_str());
    });
}

std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> texture, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    // Reads the size before the texture is moved away below; the texture must not be null.
    s->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    s->border = border;
    s->texture = std::move(texture);
    return s;
}

}  // namespace engine::kit
