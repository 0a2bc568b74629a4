#pragma once
// Automatic layout, run by the canvas pass before drawing and before hit testing. A group places
// its active children (in sibling order) inside its rectangle less padding; a ContentSizeFitter
// sizes its own rectangle to what its content prefers; a LayoutElement overrides a child's sizes.
// Children that a group places get top-left anchors.

#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;  ///< canvas units
};

/// Sizes a child asks of the group that places it; negative = not set.
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;  ///< share of spare room, relative to siblings
    /// When a line group is shorter than its children's preferred sizes, this child gives up
    /// the difference (shared with the other such children by how far each can give) down to its
    /// min size, 0 when unset. A label that shrinks its text to fit uses it to stay inside its row.
    bool shrinkable = false;
};

class LayoutGroup : public Behaviour {
public:
    LayoutGroup() { TakeRole(kLayoutRole); }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Content size this group would like, canvas units.
    virtual Vector2 Preferred() = 0;
    /// Places the children inside the rectangle.
    virtual void Place() = 0;
};

/// Shared by the horizontal and vertical groups: one row or one column.
class LineLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    Vector2 Preferred() override;
    void Place() override;

protected:
    virtual bool Vertical() const = 0;
};

class HorizontalLayoutGroup : public LineLayoutGroup {
protected:
    bool Vertical() const override { return false; }
};

class VerticalLayoutGroup : public LineLayoutGroup {
protected:
    bool Vertical() const override { return true; }
};

/// Cells of one size, row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vector2 Preferred() override;
    void Place() override;

private:
    int Columns(int children, float width) const;
};

class ContentSizeFitter : public Behaviour {
public:
    ContentSizeFitter() { TakeRole(kLayoutRole); }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

/// What an object's content prefers: its LayoutElement, else its group, else its graphic, else
/// its current size.
Vector2 PreferredSizeOf(SceneObject& o);
/// Fits and places the tree under `root`, parents before children.
void RunLayout(SceneObject& root);

}  // namespace engine
