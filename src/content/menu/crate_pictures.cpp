/*
 * Paints the crate's opening frames in code and registers them as sprites, one set for each paint.
 * RegisterCratePictures gives every frame a path and a factory; the factory calls CrateFrame,
 * which shades the image pixel by pixel from quads tested with Inside. CratePicture is the one
 * place where paths are formed, so registration, loading and comparison agree on them.
 * CrateStandIn relies on those paths too: while enabled, it hides the panel picture that shows the
 * popup's crate shut, and it restores that picture when disabled.
 */
#include "content/menu/crate_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "game/frontend/crate_popup.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::Color;

namespace {

/// A crate's paint: the planks of its body and of its lid.
struct CratePaint {
    // Becomes part of the sprite path, so it must match the colour names that callers pass to
    // CratePicture.
    const char* name;
    Color wood, lid;
};
const CratePaint kPaints[] = {
    {"Gold", {0.58f, 0.36f, 0.17f, 1}, {0.66f, 0.42f, 0.20f, 1}},
    {"Yellow", {0.80f, 0.60f, 0.14f, 1}, {0.88f, 0.68f, 0.18f, 1}},
    {"Green", {0.22f, 0.56f, 0.31f, 1}, {0.27f, 0.65f, 0.37f, 1}},
    {"Blue", {0.21f, 0.41f, 0.72f, 1}, {0.27f, 0.50f, 0.82f, 1}},
};

constexpr int kSize = 192;  ///< pixels a side
const Color kEdge{0.16f, 0.10f, 0.06f, 1};
const Color kSteel{0.60f, 0.64f, 0.68f, 1};

struct Point {
    float u, v;  ///< 0..1, v up from the bottom row
};
using Quad = std::array<Point, 4>;  ///< convex, counter-clockwise

/// Signed distance from (u, v) to the quad's outline, positive inside.
float Inside(const Quad& q, float u, float v) {
    float d = 1e9f;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const Point a = q[i], b = q[(i + 1) % q.size()];
        const float ex = b.u - a.u, ey = b.v - a.v, len = std::sqrt(ex * ex + ey * ey);
        // Distance to the line through this edge, positive on its left. The smallest of the four
        // wins: in the unit box, the point (0.5, 0.2) gives 0.2, 0.5, 0.8 and 0.5, so the result
        // is 0.2. Neighbouring corners must differ, or len is zero.
        d = std::min(d, ((u - a.u) * -ey + (v - a.v) * ex) / len);
    }
    return d;
}

Quad Box(float x0, float y0, float x1, float y1) { return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}; }
Quad Slant(Point a, Point b, float dx, float dy) { return {{a, b, {b.u + dx, b.v + dy}, {a.u + dx, a.v + dy}}}; }

/// One frame: the crate in three-quarter view, the lid lifted by `open` (0..1).
std::shared_ptr<engine::Texture> CrateFrame(float open, const CratePaint& paint) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    constexpr float x0 = 0.12f, x1 = 0.68f, y0 = 0.10f, y1 = 0.50f;  // the body's front
    constexpr float dx = 0.18f, dy = 0.12f;                          // the depth, drawn up and to the right
    constexpr float lidHeight = 0.12f, lidLip = 0.015f;
    constexpr float outline = 0.012f, groove = 0.008f;
    // The lid's bottom rises from 0.50 when shut to 0.72 when fully open. Its top is then 0.84,
    // and with the depth of 0.12 it reaches 0.96, still within the picture.
    const float lid0 = y1 + open * 0.22f, lid1 = lid0 + lidHeight;
    const float lx0 = x0 - lidLip, lx1 = x1 + lidLip;

    const Color side = kit::Darken(paint.wood, 0.38f), lidSide = kit::Darken(paint.lid, 0.38f);
    const Color lidTop = kit::Lighten(paint.lid, 0.18f), hollow = kit::Darken(paint.wood, 0.7f);

    const Quad bodyFront = Box(x0, y0, x1, y1), bodySide = Slant({x1, y0}, {x1, y1}, dx, dy);
    const Quad bodyTop = Slant({x0, y1}, {x1, y1}, dx, dy);
    const Quad lidFront = Box(lx0, lid0, lx1, lid1), lidRight = Slant({lx1, lid0}, {lx1, lid1}, dx, dy);
    const Quad lidUpper = Slant({lx0, lid1}, {lx1, lid1}, dx, dy);
    const float mid = (x0 + x1) / 2;
    // Measured from lid0, so the latch travels with the lid; when shut it spans 0.43 to 0.55 and
    // overlaps the body's front.
    const Quad latch = Box(mid - 0.045f, lid0 - 0.07f, mid + 0.045f, lid0 + 0.05f);
    const Quad bands[] = {Box(x0, y0, x0 + 0.06f, y1), Box(x1 - 0.06f, y0, x1, y1)};

    const float pixel = 1.f / kSize;
    return kit::Shaded(kSize, [&](float u, float v, int, int) {
        // Each layer is blended over what c already holds, so the order of the steps below is the
        // depth order, back to front.
        Color c = Color::Clear();
        // The shadow on the ground.
        const float su = (u - 0.5f) / 0.42f, sv = (v - 0.12f) / 0.07f;
        // s is 1 in the middle of the ellipse and falls to 0 at its rim; testing it first keeps
        // the square root off negative values.
        if (const float s = 1 - (su * su + sv * sv); s > 0) c = kit::Over(c, Color{0, 0, 0, 0.35f * std::sqrt(s)});
        // A face: its colour inside, a dark outline at its edge, smoothed over a pixel.
        auto face = [&](const Quad& q, Color fill) {
            const float d = Inside(q, u, v);
            const float cover = kit::Coverage(d, pixel);
            if (cover <= 0) return;
            // The outline lies inside the quad and is 0.012 * 192, about 2.3 pixels, wide.
            const Color inner = d < outline ? kEdge : fill;
            c = kit::Over(c, inner.WithAlpha(cover));
        };
        face(bodySide, side);
        // The front, a little lighter towards the top, with the grooves between its planks.
        const float shade = (v - y0) / (y1 - y0);
        // This runs for pixels outside the front as well, where shade leaves 0..1, hence the
        // clamp.
        Color front = kit::Lighten(paint.wood, 0.12f * std::clamp(shade, 0.f, 1.f));
        for (int plank = 1; plank < 3; ++plank) {
            // Three planks need two grooves, at about 0.233 and 0.367, each with a thin light line
            // just above it.
            const float at = y0 + (y1 - y0) * plank / 3;
            if (std::abs(v - at) < groove)
                front = kit::Darken(paint.wood, 0.45f);
            else if (v > at + groove && v < at + 2.5f * groove)
                front = kit::Lighten(paint.wood, 0.2f);
        }
        face(bodyFront, front);
        for (const Quad& band : bands) face(band, kSteel);
        // A shut crate shows neither the hollow nor the glow. Both are painted before the lid, so
        // that the lid covers them where they overlap.
        if (open > 0) {
            face(bodyTop, hollow);
            // The light from inside.
            const float gu = u - (mid + dx / 2), gv = v - (y1 + dy / 2);
            // Fades to nothing away from the middle of the opening and grows with the lid: at that
            // middle it is 0.5 for a half-open crate and 1 for an open one.
            const float light = open * std::max(0.f, 1 - std::sqrt(gu * gu * 1.4f + gv * gv * 3) / 0.42f);
            if (light > 0) c = kit::Over(c, theme.gold.WithAlpha(std::min(1.f, light)));
        }
        face(lidRight, lidSide);
        face(lidFront, paint.lid);
        face(lidUpper, lidTop);
        face(latch, theme.accent);
        return c;
    });
}

}  // namespace

std::string CratePicture(const std::string& colour, int frame) { return "CrateUi/" + colour + std::to_string(frame); }

// Needs a CratePopup on the same object to know the colour, and does nothing without one. Only the
// first match is hidden.
void CrateStandIn::OnEnable() {
    const auto* popup = GetComponent<frontend::CratePopup>();
    if (!popup) return;
    const std::string shut = CratePicture(popup->openCrateColor, 1);
    for (const engine::Ref<engine::Image>& picture : panelPictures) {
        if (!picture || !picture->sprite || picture->sprite->Path() != shut) continue;
        // A picture that is already off is passed over, otherwise OnDisable would switch on
        // something this object had not hidden.
        if (!picture->Object().ActiveSelf()) continue;
        hidden_ = &picture->Object();
        picture->Object().SetActive(false);
        return;
    }
}

void CrateStandIn::OnDisable() {
    if (hidden_) hidden_->SetActive(true);
    // Forgetting the picture keeps a later OnDisable, with nothing newly hidden, from activating
    // it again.
    hidden_ = {};
}

void RegisterCratePictures() {
    engine::Resources& assets = engine::Device::Current().Assets();
    for (const CratePaint& paint : kPaints)
        for (int frame = 1; frame <= kCrateFrames; ++frame) {
            const std::string path = CratePicture(paint.name, frame);
            if (assets.Exists(path)) continue;
            // Frame 1 gives 0, shut, and the last frame gives 1, fully open. The cast avoids
            // integer division, and kCrateFrames must be more than 1.
            const float open = static_cast<float>(frame - 1) / (kCrateFrames - 1);
            // Painting happens inside the factory, not during registration; it holds copies
            // because open is local to the loop.
            assets.Register(path, [open, paint]() -> std::shared_ptr<engine::Asset> {
                return kit::SpriteOf(CrateFrame(open, paint));
            });
        }
}

}  // namespace content::menu
