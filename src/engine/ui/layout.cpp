/*
 * Runs top-down over the tree: RunLayout fits an object to its content, lets its group place the
 * children, then descends, so each child works from a rectangle its parent has already settled.
 * Measuring goes the other way, with PreferredSizeOf and the groups' Preferred calling each other
 * down to the leaves. Both passes pick children through LaidOutChildren, so they agree on who
 * counts. Results are written into the children's RectTransforms, and positions are worked out in
 * the parent's space, where y grows upwards.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Inactive children, those without a RectTransform and those whose enabled LayoutElement sets
// ignoreLayout take no slot and no spacing; their rectangles are left as they are.
std::vector<RectTransform*> LaidOutChildren(const SceneObject& o) {
    std::vector<RectTransform*> out;
    for (auto& c : o.Children()) {
        if (!c->ActiveInHierarchy()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = c->GetComponent<LayoutElement>(); le && le->Enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

/// How far a shrinkable child may be squeezed below `preferred` along the line; 0 for the others.
float Squeezable(const SceneObject& o, bool vertical, float preferred) {
    // An unset minimum is -1 and counts as 0, so a shrinkable child preferring 80 can give up all
    // 80; with a minimum of 30 it can give 50.
    auto* le = o.GetComponent<LayoutElement>();
    if (!le || !le->Enabled() || !le->shrinkable) return 0;
    return std::max(0.f, preferred - std::max(0.f, vertical ? le->minHeight : le->minWidth));
}

float Flexible(const SceneObject& o, bool vertical) {
    auto* le = o.GetComponent<LayoutElement>();
    if (!le || !le->Enabled()) return 0;
    return std::max(0.f, vertical ? le->flexibleHeight : le->flexibleWidth);
}

/// Sets a child's rectangle from its top-left corner in the parent's space and its size.
void PlaceChild(RectTransform& child, const Rect& parent, Vector2 topLeft, Vector2 size) {
    // With both anchors on the parent's top-left corner, anchoredPosition runs from that corner to
    // the pivot. A 100x40 child with a centred pivot, placed exactly in the corner, gets (50,
    // -20).
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    Vector2 pivotAt{topLeft.x + child.pivot.x * size.x, topLeft.y - (1 - child.pivot.y) * size.y};
    child.anchoredPosition = pivotAt - Vector2{parent.x, parent.yMax()};
}

}  // namespace

// Each axis is resolved separately: a value of 0 or more from the element wins, then the content,
// then the current size. -1 marks an axis still unanswered.
Vector2 PreferredSizeOf(SceneObject& o) {
    Vector2 size{-1, -1};
    if (auto* le = o.GetComponent<LayoutElement>(); le && le->Enabled())
        size = {le->preferredWidth, le->preferredHeight};
    if (size.x >= 0 && size.y >= 0) return size;
    Vector2 content{-1, -1};
    // An enabled group speaks for the whole object, so graphics beside it, such as a background,
    // are not measured. Without one, the largest graphic on each axis counts.
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->Enabled()) {
        content = g->Preferred();
    } else {
        for (Graphic* gr : o.GetComponents<Graphic>()) {
            if (!gr->Enabled()) continue;
            Vector2 p = gr->PreferredSize();
            content.x = std::max(content.x, p.x);
            content.y = std::max(content.y, p.y);
        }
    }
    Vector2 current = o.GetComponent<RectTransform>() ? o.GetComponent<RectTransform>()->Size() : Vector2{};
    if (size.x < 0) size.x = content.x >= 0 ? content.x : current.x;
    if (size.y < 0) size.y = content.y >= 0 ? content.y : current.y;
    if (auto* le = o.GetComponent<LayoutElement>(); le && le->Enabled()) {
        size.x = std::max(size.x, le->minWidth);
        size.y = std::max(size.y, le->minHeight);
    }
    return size;
}

// Sizes add up along the line and the largest one counts across it. Three children 50 long with
// spacing 10 prefer 170 along, before padding.
Vector2 LineLayoutGroup::Preferred() {
    bool v = Vertical();
    float along = 0, across = 0;
    auto children = LaidOutChildren(Object());
    for (auto* c : children) {
        Vector2 p = (v ? childControlHeight : childControlWidth) || (v ? childControlWidth : childControlHeight)
                        ? PreferredSizeOf(c->Object())
                        : c->Size();
        along += v ? p.y : p.x;
        across = std::max(across, v ? p.x : p.y);
    }
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    Vector2 size = v ? Vector2{across, along} : Vector2{along, across};
    return size + Vector2{padding.left + padding.right, padding.top + padding.bottom};
}

void LineLayoutGroup::Place() {
    bool v = Vertical();
    auto& self = RectOf(Object());
    Rect r = self.GetRect();
    Vector2 avail{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    auto children = LaidOutChildren(Object());
    if (children.empty()) return;

    bool controlAlong = v ? childControlHeight : childControlWidth;
    bool controlAcross = v ? childControlWidth : childControlHeight;
    bool expandAlong = v ? childForceExpandHeight : childForceExpandWidth;
    bool expandAcross = v ? childForceExpandWidth : childForceExpandHeight;
    float availAlong = v ? avail.y : avail.x, availAcross = v ? avail.x : avail.y;

    std::vector<Vector2> sizes;
    float used = spacing * static_cast<float>(children.size() - 1), flexTotal = 0;
    for (auto* c : children) {
        Vector2 s = controlAlong || controlAcross ? PreferredSizeOf(c->Object()) : c->Size();
        // An axis the group does not control keeps the child's current size, even when the other
        // axis made measuring necessary.
        if (!controlAlong) (v ? s.y : s.x) = v ? c->Size().y : c->Size().x;
        if (!controlAcross) (v ? s.x : s.y) = v ? c->Size().x : c->Size().y;
        sizes.push_back(s);
        used += v ? s.y : s.x;
        float f = Flexible(c->Object(), v);
        flexTotal += f > 0 ? f : (expandAlong ? 1.f : 0.f);
    }
    float spare = availAlong - used;
    // Spare room is split by flexible weight; under force expand a child without one weighs 1.
    // With 90 spare and weights 2 and 1, the children grow by 60 and 30. Spare then becomes 0, so
    // alignment has nothing left to shift.
    if (controlAlong && spare > 0 && flexTotal > 0) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            float f = Flexible(children[i]->Object(), v);
            float share = f > 0 ? f : (expandAlong ? 1.f : 0.f);
            (v ? sizes[i].y : sizes[i].x) += spare * share / flexTotal;
        }
        spare = 0;
    }
    // A shortfall is shared by how far each child can give. Being 60 short with children able to
    // give 100 and 20 takes 50 and 10. Capping the take at the total room keeps each child at or
    // above its minimum.
    if (controlAlong && spare < 0) {
        float room = 0;
        for (std::size_t i = 0; i < children.size(); ++i)
            room += Squeezable(children[i]->Object(), v, v ? sizes[i].y : sizes[i].x);
        if (room > 0) {
            const float take = std::min(room, -spare);
            for (std::size_t i = 0; i < children.size(); ++i) {
                float& along = v ? sizes[i].y : sizes[i].x;
                // Squeezable must see the size before the subtraction, as it did when room was
                // summed, or the shares would not add up to take.
                along -= take * Squeezable(children[i]->Object(), v, along) / room;
            }
            spare += take;
        }
    }
    Vector2 frac = AnchorFraction(childAlignment);
    // Leftover room moves the whole line by the alignment. When the children still overflow, the
    // clamp starts them at the leading padding and they run past the far end.
    float start = std::max(0.f, spare) * (v ? frac.y : frac.x);
    float gap = spacing;
    float pos = start;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vector2& s = sizes[i];
        float& across = v ? s.x : s.y;
        if (controlAcross && expandAcross) across = availAcross;
        float offAcross = (availAcross - across) * (v ? frac.x : frac.y);
        Vector2 topLeft = v ? Vector2{r.x + padding.left + offAcross, r.yMax() - padding.top - pos}
                            : Vector2{r.x + padding.left + pos, r.yMax() - padding.top - offAcross};
        PlaceChild(*children[i], r, topLeft, s);
        pos += (v ? s.y : s.x) + gap;
    }
}

// A fixed row count rounds up: 7 children in 3 rows need 3 columns.
int GridLayoutGroup::Columns(int children, float width) const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    if (constraint == Constraint::FixedRowCount)
        return std::max(1, (children + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    float avail = width - padding.left - padding.right;
    // The last column needs no spacing after it, so one spacing is added before dividing: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend stops float rounding
    // from losing a column that fits exactly.
    return std::max(1, static_cast<int>(std::floor((avail + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
}

Vector2 GridLayoutGroup::Preferred() {
    int n = static_cast<int>(LaidOutChildren(Object()).size());
    // The column count comes from the current width, so the preferred height depends on the width
    // already being set.
    int cols = Columns(n, RectOf(Object()).Size().x);
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    cols = std::min(cols, std::max(n, 1));
    return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::Place() {
    auto& self = RectOf(Object());
    Rect r = self.GetRect();
    auto children = LaidOutChildren(Object());
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols = Columns(n, r.width);
    int rows = (n + cols - 1) / cols;
    // Alignment uses the filled columns: two children in a four-column grid are aligned as a block
    // two cells wide.
    int usedCols = std::min(cols, n);
    Vector2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    Vector2 avail{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    Vector2 frac = AnchorFraction(childAlignment);
    float x0 = r.x + padding.left + (avail.x - block.x) * frac.x;
    float y0 = r.yMax() - padding.top - (avail.y - block.y) * frac.y;
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        PlaceChild(*children[i], r, {x0 + col * (cellSize.x + spacing.x), y0 - row * (cellSize.y + spacing.y)},
                   cellSize);
    }
}

void RunLayout(SceneObject& root) {
    if (!root.ActiveInHierarchy()) return;
    // Groups and fitters take this role in their constructors, so a plain object skips the
    // component lookups. Its children are still visited, since a group may sit deeper.
    if (!(root.ComponentRoles() & Component::kLayoutRole)) {
        for (auto& c : root.Children()) RunLayout(*c);
        return;
    }
    // Fitting has to come before Place, which divides up the rectangle as it stands at that
    // moment.
    if (auto* fit = root.GetComponent<ContentSizeFitter>(); fit && fit->Enabled()) {
        auto& rt = RectOf(root);
        Vector2 want = PreferredSizeOf(root);
        if (fit->horizontalFit != ContentSizeFitter::FitMode::Unconstrained)
            rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.x);
        if (fit->verticalFit != ContentSizeFitter::FitMode::Unconstrained)
            rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.y);
    }
    if (auto* g = root.GetComponent<LayoutGroup>(); g && g->Enabled()) g->Place();
    for (auto& c : root.Children()) RunLayout(*c);
}

}  // namespace engine
