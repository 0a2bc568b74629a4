/*
 * Builds the triangles of images: plain quads, nine-slice borders, and linear or radial fills.
 * Image::Populate takes the rectangle and the sprite's UVs, fits them to the sprite's aspect if
 * asked, then hands them to the builder or to the Sliced and RadialFill helpers. Positions stay in
 * the rectangle's own space and UVs move in step with them, so a partial fill crops the picture
 * instead of squeezing it. Sprite density is converted to canvas units the same way for borders
 * and for the preferred size.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

Vector2 AnchorFraction(TextAnchor a) {
    // Relies on the enum running row by row. LowerCenter is 7: 7 % 3 = 1 gives 0.5 across, 7 / 3 =
    // 2 gives 1 down.
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

std::uint32_t UiMeshBuilder::Vertex(Vector2 p, Vector2 uv, Color c) {
    vertices.push_back({p, uv, c});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void UiMeshBuilder::Quad(engine::Rect pos, engine::Rect uv, Color c) {
    // An empty quad adds nothing, which lets callers pass zero-sized pieces without checking.
    if (pos.width == 0 || pos.height == 0) return;
    auto a = Vertex({pos.x, pos.y}, {uv.x, uv.y}, c);
    auto b = Vertex({pos.x, pos.yMax()}, {uv.x, uv.yMax()}, c);
    auto d = Vertex({pos.xMax(), pos.yMax()}, {uv.xMax(), uv.yMax()}, c);
    auto e = Vertex({pos.xMax(), pos.y}, {uv.xMax(), uv.y}, c);
    // Both triangles share the diagonal from bottom left to top right and run clockwise with y up.
    Triangle(a, b, d);
    Triangle(d, e, a);
}

void UiMeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void Graphic::Awake() {
    RectOf(Object());
    UiSystem::Ensure();
}

RectTransform& Graphic::Rect() const { return RectOf(Object()); }

namespace {

/// UV of a point of `pos`, mapping the rectangle linearly onto `uv`.
Vector2 UvAt(Vector2 p, const Rect& pos, const Rect& uv) {
    // A flat rectangle maps to the start of the UV range instead of dividing by zero.
    float u = pos.width != 0 ? (p.x - pos.x) / pos.width : 0;
    float v = pos.height != 0 ? (p.y - pos.y) / pos.height : 0;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

/// Where a ray from the centre at `degrees` leaves the rectangle.
Vector2 EdgePoint(const Rect& r, float degrees) {
    float rad = degrees * Mathf::Deg2Rad;
    float cx = std::cos(rad), sy = std::sin(rad);
    float hw = r.width / 2, hh = r.height / 2;
    // The distance along the ray to the nearer pair of sides; 1e30 stands in for sides that the
    // ray runs parallel to. In a 100 by 50 rectangle at 45 degrees the sides are 70.7 away and the
    // top 35.4, so the ray leaves through the top, 25 right of the centre.
    float t = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f,
                       std::fabs(sy) > 1e-6f ? hh / std::fabs(sy) : 1e30f);
    return r.Center() + Vector2{cx, sy} * t;
}

// Draws a fan around the centre, from the middle of the side given by `origin`, over `amount` of a
// full turn.
void RadialFill(UiMeshBuilder& out, const Rect& pos, const Rect& uv, Color c, float amount, bool clockwise,
                int origin) {
    // Degrees counter-clockwise from the right, indexed by origin: bottom, right, top, left. An
    // origin outside 0..3 is clamped.
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
    float start = kOriginAngle[std::clamp(origin, 0, 3)];
    float sweep = 360.f * Mathf::Clamp01(amount);
    if (sweep <= 0) return;
    float dir = clockwise ? -1.f : 1.f;
    // Sample the start, every corner inside the sweep, and the end: between them the edge is straight.
    std::vector<float> angles{0};
    // The corner angles follow the rectangle's shape: 45, 135, 225 and 315 for a square, flatter
    // for a wide one.
    float corners[4] = {std::atan2(pos.height, pos.width) * Mathf::Rad2Deg, 0, 0, 0};
    corners[1] = 180 - corners[0];
    corners[2] = 180 + corners[0];
    corners[3] = 360 - corners[0];
    for (float corner : corners) {
        // How far the corner lies from the start in the fill direction; adding 720 keeps the fmod
        // operand positive. In a square filled clockwise from the bottom, the lower left corner
        // gives (225 + 90) * -1 + 720 = 405, so 45. A quarter fill sweeps 90 and therefore samples
        // 0, 45 and 90.
        float along = std::fmod((corner - start) * dir + 720.f, 360.f);
        if (along > 0 && along < sweep) angles.push_back(along);
    }
    angles.push_back(sweep);
    std::sort(angles.begin(), angles.end());
    Vector2 center = pos.Center();
    auto mid = out.Vertex(center, UvAt(center, pos, uv), c);
    std::uint32_t prev = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        Vector2 p = EdgePoint(pos, start + dir * angles[i]);
        auto v = out.Vertex(p, UvAt(p, pos, uv), c);
        // The order is swapped with the direction so that either way the triangles wind like those
        // of Quad.
        if (i > 0) clockwise ? out.Triangle(mid, prev, v) : out.Triangle(mid, v, prev);
        prev = v;
    }
}

void Sliced(UiMeshBuilder& out, const Rect& pos, const Sprite& s, const Rect& uv, Color c) {
    float texW = s.texture ? static_cast<float>(s.texture->Width()) : s.rect.width;
    float texH = s.texture ? static_cast<float>(s.texture->Height()) : s.rect.height;
    // Without a usable texture size the border UVs cannot be computed, so the sprite is drawn
    // unsliced.
    if (texW <= 0 || texH <= 0) return out.Quad(pos, uv, c);
    // Borders are sprite pixels; a sprite drawn at twice the density keeps its borders' canvas size.
    float unit = s.pixelsPerUnit > 0 ? Image::kReferencePixelsPerUnit / s.pixelsPerUnit : 1.f;
    Vector4 b{s.border.x * unit, s.border.y * unit, s.border.z * unit, s.border.w * unit};
    // Borders shrink when the rectangle is smaller than both borders together, by the same share
    // on both axes so that a round corner stays round (a thin bar still gets round ends).
    float shrink =
        std::min({1.f, b.x + b.z > 0 ? pos.width / (b.x + b.z) : 1.f, b.y + b.w > 0 ? pos.height / (b.y + b.w) : 1.f});
    float shrinkX = shrink, shrinkY = shrink;
    // The border holds left, bottom, right, top. With 20 units at left and right in a rectangle 20
    // wide, shrink is 0.5, so each border takes 10 and the middle column vanishes.
    float xs[4] = {pos.x, pos.x + b.x * shrinkX, pos.xMax() - b.z * shrinkX, pos.xMax()};
    float ys[4] = {pos.y, pos.y + b.y * shrinkY, pos.yMax() - b.w * shrinkY, pos.yMax()};
    // UVs use the unscaled border pixels, so a shrunken corner still shows its whole picture.
    float us[4] = {uv.x, uv.x + s.border.x / texW, uv.xMax() - s.border.z / texW, uv.xMax()};
    float vs[4] = {uv.y, uv.y + s.border.y / texH, uv.yMax() - s.border.w / texH, uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            out.Quad({xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]},
                     {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]}, c);
}

}  // namespace

void Image::Populate(UiMeshBuilder& out, float) {
    out.texture = sprite ? sprite->texture : nullptr;
    engine::Rect pos = Rect().GetRect();
    engine::Rect uv = sprite ? sprite->UvRect() : engine::Rect{0, 0, 1, 1};
    Color c = FinalColor();
    // Sliced images are left out because their borders already absorb the stretching.
    if (preserveAspect && sprite && sprite->rect.height > 0 && pos.height > 0 && type != Type::Sliced) {
        float aspect = sprite->rect.width / sprite->rect.height;
        // The fitted rectangle is centred on the axis with room to spare. A 100 by 50 sprite in a
        // 100 by 100 rectangle has aspect 2, so its height becomes 50 and y moves up by 25.
        if (pos.width / pos.height > aspect) {
            float w = pos.height * aspect;
            pos.x += (pos.width - w) / 2;
            pos.width = w;
        } else {
            float h = pos.width / aspect;
            pos.y += (pos.height - h) / 2;
            pos.height = h;
        }
    }
    switch (type) {
        case Type::Simple:
            out.Quad(pos, uv, c);
            break;
        case Type::Sliced:
            if (sprite)
                Sliced(out, pos, *sprite, uv, c);
            else
                out.Quad(pos, uv, c);
            break;
        case Type::Filled: {
            float t = Mathf::Clamp01(fillAmount);
            if (fillMethod == FillMethod::Radial360) {
                RadialFill(out, pos, uv, c, t, fillClockwise, fillOrigin);
                break;
            }
            engine::Rect p = pos, u = uv;
            if (fillMethod == FillMethod::Horizontal) {
                // Position and UV shrink by the same share, so the picture is uncovered at its
                // full scale.
                p.width *= t;
                u.width *= t;
                // Filling from the far side keeps that edge fixed: at 0.25 of a width of 200, the
                // 50 units kept are the rightmost ones.
                if (fillOrigin == 1) {
                    p.x = pos.xMax() - p.width;
                    u.x = uv.xMax() - u.width;
                }
            } else {
                p.height *= t;
                u.height *= t;
                if (fillOrigin == 1) {
                    p.y = pos.yMax() - p.height;
                    u.y = uv.yMax() - u.height;
                }
            }
            out.Quad(p, u, c);
            break;
        }
    }
}

Vector2 Image::PreferredSize() {
    if (!sprite) return {-1, -1};
    // A 64 pixel sprite at 200 pixels per unit asks for 32 canvas units; a density of 0 or less
    // counts as one pixel per unit.
    float unit = sprite->pixelsPerUnit > 0 ? kReferencePixelsPerUnit / sprite->pixelsPerUnit : 1.f;
    return {sprite->rect.width * unit, sprite->rect.height * unit};
}

void Image::SetNativeSize() {
    // Without a sprite the rectangle keeps its size; PreferredSize would return -1 on both axes.
    if (!sprite) return;
    auto& rt = Rect();
    Vector2 size = PreferredSize();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

void RawImage::Populate(UiMeshBuilder& out, float) {
    out.texture = texture;
    out.Quad(Rect().GetRect(), uvRect, FinalColor());
}

}  // namespace engine
