#pragma once
// Things a canvas draws. A graphic fills a UiMeshBuilder with triangles in its rectangle's own
// space; the canvas pass maps them to the screen, fades them by the groups above and batches them.
// A graphic is hit by the pointer inside its rectangle while raycastTarget is set.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"

namespace engine {

class RectTransform;

/// Nine ways to place content in a rectangle; text alignment and layouts' child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
/// 0, 0.5 or 1 across (left to right) and down (top to bottom).
Vector2 AnchorFraction(TextAnchor a);

/// Triangles of one graphic, in its rectangle's space, with one texture.
struct UiMeshBuilder {
    std::shared_ptr<Texture> texture;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(Vector2 p, Vector2 uv, Color c);
    /// Corners bottom left, top left, top right, bottom right.
    void Quad(Rect pos, Rect uv, Color c);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
};

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void Awake() override;
    RectTransform& Rect() const;
    /// The colour multiplied by the tint that selectables fade between their states.
    Color FinalColor() const { return color * tint_; }
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    /// Adds this graphic's triangles; `pixelsPerUnit` is the canvas scale, for crisp glyphs.
    virtual void Populate(UiMeshBuilder& out, float pixelsPerUnit) = 0;
    /// Natural size in canvas units for layouts; negative on an axis that has none.
    virtual Vector2 PreferredSize() { return {-1, -1}; }

private:
    Color tint_ = Color::White();
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// A sprite of this many pixels per unit shows one pixel per canvas unit (native size and
    /// nine-slice borders); one of 200 is drawn at twice the density and shows at half its pixels.
    static constexpr float kReferencePixelsPerUnit = 100;

    std::shared_ptr<Sprite> sprite;  ///< null draws a plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  ///< 0..1
    bool fillClockwise = true;
    /// Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool preserveAspect = false;

    void Populate(UiMeshBuilder& out, float pixelsPerUnit) override;
    Vector2 PreferredSize() override;
    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;  ///< null draws a plain colour
    engine::Rect uvRect{0, 0, 1, 1};

    void Populate(UiMeshBuilder& out, float pixelsPerUnit) override;
};

}  // namespace engine
