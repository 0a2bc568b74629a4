/*
 * Paints the kit's shapes with Cairo onto one 512 by 256 texture and cuts a Sprite for each out of
 * it. Paint takes one table of cells through three passes: it finds each cell a spot, draws it
 * there, then turns the same spot into the sprite's rectangle. The passes share the cell index, so
 * the table must keep its order between them. Current runs Paint on first use and keeps the result
 * for later calls.
 */
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/core/device.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_kit.h"
#include "engine/math/mathf.h"

namespace engine::kit {

namespace {

Static<std::unique_ptr<UiSprites>> gSprites;

constexpr int kAtlasWidth = 512, kAtlasHeight = 256;
constexpr int kGap = 4;  ///< clear pixels between cells, so that filtering never reads a neighbour

void Grey(cairo_t* cr, double v, double a = 1) { cairo_set_source_rgba(cr, v, v, v, a); }

/// One shape of the sheet: its size and nine-slice borders in atlas pixels, and how to paint it
/// into the cell whose top-left corner is the origin.
struct Cell {
    // A pointer to the UiSprites member this cell fills, so a new shape needs only a member and a
    // table entry, with no separate assignments to keep in step.
    std::shared_ptr<Sprite> UiSprites::*slot;
    int width, height;
    float border;     ///< the same on every side
    float inset = 0;  ///< sprite rectangle shrunk by this, for flat fills
    std::function<void(cairo_t*, double w, double h)> paint;
};

}  // namespace

UiSprites UiSprites::Paint(const UiTheme& theme) {
    const double d = kDensity;
    // Radii are turned into atlas pixels. The default large radius of 14 gives 28, so the panel's
    // border is 32 and its 72-pixel cell keeps 72 - 2 * 32 = 8 pixels of stretchable middle. Cell
    // sizes are fixed, so larger radii need larger cells.
    const double rPanel = theme.radiusLarge * d, rButton = theme.radius * d, rRow = theme.radius * d;
    const double spread = kShadowSpread * d;
    std::vector<Cell> cells = {
        {&UiSprites::solid, 8, 8, 0, 2,
         [](cairo_t* cr, double w, double h) {
             Grey(cr, 1);
             cairo_paint(cr);
         }},
        {&UiSprites::panel, 72, 72, static_cast<float>(rPanel + 4), 0,
         [=](cairo_t* cr, double w, double h) {
             RoundedPath(cr, 0, 0, w, h, rPanel);
             Grey(cr, kPanelShade);
             cairo_fill(cr);
             // The inner line: lighter along the top, fading down the sides.
             cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
             cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
             cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 0.8, 0.8, 1);
             cairo_set_source(cr, p);
             // Set in by half the line width, with the radius cut by the same amount, so that the
             // 2-pixel stroke stays within the body and follows its corners.
             RoundedPath(cr, d / 2, d / 2, w - d, h - d, rPanel - d / 2);
             cairo_set_line_width(cr, d);
             cairo_stroke(cr);
             cairo_pattern_destroy(p);
         }},
        {&UiSprites::button, 56, 56, static_cast<float>(rButton + 4), 0,
         [=](cairo_t* cr, double w, double h) {
             RoundedPath(cr, 0, 0, w, h, rButton);
             cairo_clip(cr);
             Grey(cr, 1);
             cairo_paint(cr);
             Grey(cr, 0.74);
             cairo_rectangle(cr, 0, h - 2 * d, w, 2 * d);
             cairo_fill(cr);
             // This drops the cell's clip along with the rounded one, so it has to stay the last
             // step; the cairo_restore in the drawing loop brings back the outer state.
             cairo_reset_clip(cr);
         }},
        {&UiSprites::pill, 100, 100, 48, 0,
         [](cairo_t* cr, double w, double h) {
             RoundedPath(cr, 0, 0, w, h, h / 2);
             Grey(cr, 1);
             cairo_fill(cr);
         }},
        {&UiSprites::barFill, 100, 100, 48, 0,
         [](cairo_t* cr, double w, double h) {
             cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
             cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
             cairo_pattern_add_color_stop_rgba(p, 0.45, 0.94, 0.94, 0.94, 1);
             cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 0.8, 0.8, 1);
             cairo_set_source(cr, p);
             RoundedPath(cr, 0, 0, w, h, h / 2);
             cairo_fill(cr);
             cairo_pattern_destroy(p);
         }},
        {&UiSprites::row, 56, 56, static_cast<float>(rRow + 4), 0,
         [=](cairo_t* cr, double w, double h) {
             RoundedPath(cr, 0, 0, w, h, rRow);
             Grey(cr, 1);
             cairo_fill(cr);
         }},
        {&UiSprites::badge, 64, 64, 0, 0,
         [](cairo_t* cr, double w, double h) {
             cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * Mathf::PI);
             Grey(cr, 1);
             cairo_fill(cr);
         }},
        {&UiSprites::shadow, 120, 120, static_cast<float>(spread + rPanel), 0,
         [=](cairo_t* cr, double w, double h) {
             // Stacked faint rounded rectangles, each a little smaller: a soft falloff outwards.
             const int layers = static_cast<int>(spread);
             // With a spread of 28 the outermost pixels get one layer and the middle all 28, where
             // opacity builds up to about 1 - 0.955^28 = 0.72.
             for (int i = 0; i < layers; ++i) {
                 double in = i;
                 RoundedPath(cr, in, in, w - 2 * in, h - 2 * in, rPanel + spread - in);
                 Grey(cr, 1, 0.045);
                 cairo_fill(cr);
             }
         }},
        {&UiSprites::vignette, 128, 128, 0, 1,
         [](cairo_t* cr, double w, double h) {
             cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, w * 0.2, w / 2, h / 2, w * 0.72);
             cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
             cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
             cairo_set_source(cr, p);
             cairo_paint(cr);
             cairo_pattern_destroy(p);
         }},
        {&UiSprites::tick, 48, 48, 0, 0,
         [](cairo_t* cr, double w, double h) {
             cairo_move_to(cr, w * 0.2, h * 0.52);
             cairo_line_to(cr, w * 0.42, h * 0.74);
             cairo_line_to(cr, w * 0.8, h * 0.28);
             cairo_set_line_width(cr, w * 0.14);
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
             cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
             Grey(cr, 1);
             cairo_stroke(cr);
         }},
        {&UiSprites::radio, 32, 32, 0, 0,
         [](cairo_t* cr, double w, double h) {
             cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * Mathf::PI);
             Grey(cr, 1);
             cairo_fill(cr);
         }},
    };

    // Shelves left to right, top to bottom.
    struct Spot {
        int x, y;
    };
    std::vector<Spot> spots;
    int x = kGap, y = kGap, shelf = 0;
    for (const Cell& c : cells) {
        // A cell that does not fit with its gap opens a new shelf below the tallest cell so far.
        // The first seven cells leave x at 488, so the 120-pixel shadow starts the second shelf at
        // y = 4 + 100 + 4 = 108, which ends at 108 + 128 = 236 of 256 rows.
        if (x + c.width + kGap > kAtlasWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        spots.push_back({x, y});
        x += c.width + kGap;
        shelf = std::max(shelf, c.height);
    }

    UiSprites out;
    out.atlas = Painted(kAtlasWidth, kAtlasHeight, [&](cairo_t* cr) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cairo_save(cr);
            cairo_translate(cr, spots[i].x, spots[i].y);
            cairo_rectangle(cr, 0, 0, cells[i].width, cells[i].height);
            cairo_clip(cr);
            cells[i].paint(cr, cells[i].width, cells[i].height);
            cairo_restore(cr);
        }
    });
    // Smaller mip levels would average across the 4-pixel gaps and mix neighbouring sprites.
    out.atlas->mipmaps = false;
    out.atlas->wrap = TextureWrapMode::Clamp;
    out.atlas->filter = FilterMode::Bilinear;
    // The panel, painted 4 pixels from the top, gets a rectangle starting at 256 - 4 - 72 = 180
    // from the bottom. The solid cell's inset of 2 leaves a 4 by 4 rectangle with white all round
    // it, so filtering at its rim still reads white.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        auto s = std::make_shared<Sprite>();
        s->texture = out.atlas;
        // The sheet's row 0 is at the bottom, Cairo's at the top.
        s->rect = {spots[i].x + c.inset, kAtlasHeight - spots[i].y - c.height + c.inset, c.width - 2 * c.inset,
                   c.height - 2 * c.inset};
        s->border = {c.border, c.border, c.border, c.border};
        s->pixelsPerUnit = Image::kReferencePixelsPerUnit * kDensity;
        out.*c.slot = std::move(s);
    }
    return out;
}

const UiSprites& UiSprites::Current() {
    auto& slot = gSprites.Get();
    // UiTheme::Set does not empty this slot, so a theme set after the first use leaves the sprites
    // with the old radii.
    if (!slot) slot = std::make_unique<UiSprites>(Paint(UiTheme::Current()));
    return *slot;
}

}  // namespace engine::kit
