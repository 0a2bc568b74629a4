#pragma once
// The rectangle a widget occupies, kept as a component next to its object's Transform. Sizes and
// positions are canvas units (screen pixels divided by the canvas's scale factor); corners and
// Position() are screen pixels with the origin at the bottom left. The Transform's local rotation
// and scale turn and grow the rectangle about its pivot; its local position is not used (use
// LocalPosition here, which moves anchoredPosition). Children
// are drawn in sibling order, so the last sibling is on top.

#include <array>

#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {

class Canvas;

/// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    /// The inverse, or the identity when the map is degenerate (zero scale).
    Affine2 Inverse() const;
};

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};  ///< 0..1 of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};    ///< 0..1 of this rectangle
    Vector2 anchoredPosition;     ///< pivot from the anchors' reference point, canvas units
    Vector2 sizeDelta{100, 100};  ///< size beyond the anchors' span, canvas units

    /// Lower-left corner relative to the lower-left anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    /// Anchors and offsets that fill the parent.
    void Stretch();
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in its own space (the pivot at the origin), canvas units.
    Rect GetRect() const;
    Vector2 Size() const;
    /// Screen pixels: bottom left, top left, top right, bottom right.
    std::array<Vector2, 4> GetWorldCorners() const;
    /// Axis-aligned screen bounds of the corners.
    Rect ScreenBounds() const;
    /// The pivot in screen pixels; setting it moves anchoredPosition.
    Vector2 Position() const;
    void SetPosition(Vector2 screen);
    /// The pivot relative to the parent's pivot, canvas units; setting it moves anchoredPosition.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 p);
    /// The rectangle's centre in screen pixels (not the pivot).
    Vector2 ScreenCenter() const { return LocalToScreen().Apply(GetRect().Center()); }
    /// From this rectangle's space to screen pixels.
    Affine2 LocalToScreen() const;
    Vector2 ScreenToLocal(Vector2 screen) const { return LocalToScreen().Inverse().Apply(screen); }
    /// False for a zero-scale rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    /// The nearest ancestor's rectangle (null under a root canvas or outside any canvas).
    RectTransform* ParentRect() const;
    /// The root canvas above (or on) this object.
    Canvas* RootCanvas() const;
};

/// The rectangle of an object, added when it has none.
RectTransform& RectOf(SceneObject& o);

}  // namespace engine
