/*
 * Reports layout faults as readable strings, so an empty list means the layout passed.
 * LayoutFaults runs the layout, filters the collected items down to what is visible, narrows each
 * text to its glyph area through InkOf, then compares the remaining boxes in pairs. CheckLayout
 * recurses through active children instead, handing the clip rectangle and the scrolled flag down
 * and appending to the caller's vector. It runs no layout pass itself, so callers run their frames
 * first. Edges are compared in screen pixels, but line counts and text widths in the text's own
 * units.
 */
#pragma once
// Layout checks for the screen tests: what a player would see as a fault at a screen size. Two
// ways of looking: the widgets as drawn this frame (LayoutFaults), and the tree of rectangles below
// one object (CheckLayout), which also catches parts cut off by their mask.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/text/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace layoutcheck {

inline constexpr float kSlack = 0.5f;  ///< screen pixels of rounding allowed at an edge

// Boxes must share more than kSlack on both axes, so touching neighbours pass: if a ends at 100
// and b starts at 99.6, then 99.6 < 99.5 is false.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() - kSlack && b.x < a.xMax() - kSlack && a.y < b.yMax() - kSlack && b.y < a.yMax() - kSlack;
}
inline std::string PathOf(const engine::SceneObject& o) {
    std::string p = o.Name();
    for (const engine::SceneObject* q = o.Parent(); q; q = q->Parent()) p = q->Name() + "/" + p;
    return p;
}
// Strict: an object is not below itself, which is why LayoutFaults compares the two objects
// separately.
inline bool IsBelow(const engine::SceneObject& o, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* q = o.Parent(); q; q = q->Parent())
        if (q == &ancestor) return true;
    return false;
}

/// Where a text's glyphs lie in its box.
inline engine::Rect InkOf(engine::Text& text, const engine::Rect& box) {
    if (text.resizeTextForBestFit) return box;  // shrinks to its box
    const engine::Vector2 size = text.Rect().Size();
    // Converts the text's own units to screen pixels: a box 200 units wide drawn 300 pixels wide
    // gives 1.5. A zero width falls back to 1 instead of dividing by zero.
    const float scale = size.x > 0 ? box.width / size.x : 1;
    const engine::Vector2 preferred = text.PreferredSize();
    float w = preferred.x * scale, h = preferred.y * scale;
    // Wrapped text cannot be wider than its box; overflowing text keeps its full width, so its
    // spill counts in the later checks.
    if (text.horizontalOverflow == engine::Text::HorizontalWrap::Wrap) w = std::min(w, box.width);
    const engine::Vector2 at = engine::AnchorFraction(text.alignment);
    // The spare room is shared out by alignment: 40 pixels of ink centred in a box of 100 start 30
    // in. When the ink is larger than the box the offset turns negative and centred text spills
    // evenly on both sides.
    return {box.x + (box.width - w) * at.x, box.y + (box.height - h) * (1 - at.y), w, h};
}

struct Box {
    const engine::SceneObject* object;
    engine::Rect rect;
    std::string what;
};

/// The layout faults of what is on the screen now.
inline std::vector<std::string> LayoutFaults(float width, float height) {
    engine::UiSystem& ui = engine::UiSystem::Ensure();
    ui.Layout();
    ui.DrawList();
    std::vector<std::string> faults;
    std::vector<Box> boxes;
    for (const engine::UiItem& item : ui.Collect()) {
        engine::Graphic& g = *item.graphic;
        // Both alphas count: 0.5 on the item times 0.08 on the graphic is 0.04, too faint to raise
        // a fault.
        if (!item.drawn || item.alpha * g.color.a < 0.05f) continue;
        engine::Rect r = g.Rect().ScreenBounds();
        if (r.width <= 0 || r.height <= 0) continue;
        const engine::SceneObject& o = g.Object();
        auto* text = dynamic_cast<engine::Text*>(&g);
        if (text && text->PlainText().empty()) continue;
        if (!text && r.width >= width - 1 && r.height >= height - 1) continue;  // overlays
        if (text) {
            const engine::Vector2 size = g.Rect().Size();
            // Height is compared in unscaled units with one unit to spare: three lines of 20 fail
            // in a box 50 high but pass in one of 59.5.
            const float line =
                engine::FontAtlas::Current().Metrics(text->fontSize, text->fontStyle).lineHeight * text->lineSpacing;
            if (!text->resizeTextForBestFit && text->LineCount() * line > size.y + 1)
                faults.push_back(PathOf(o) + ": \"" + text->text + "\" has " + std::to_string(text->LineCount()) +
                                 " lines in a box " + std::to_string(static_cast<int>(size.y)) + " high");
            if (!text->resizeTextForBestFit && text->LineCount() <= 1 && text->PreferredSize().x > size.x + 1 &&
                text->horizontalOverflow == engine::Text::HorizontalWrap::Wrap)
                faults.push_back(PathOf(o) + ": \"" + text->text + "\" is wider than its box");
            // From here on the glyphs count, not the box, so empty parts of two text boxes may
            // cross without a fault.
            r = InkOf(*text, r);
        }
        if (r.x < -kSlack || r.y < -kSlack || r.xMax() > width + kSlack || r.yMax() > height + kSlack)
            faults.push_back(PathOf(o) + " leaves the screen");
        // Other graphics are held to the screen edges only, since a picture may well lie behind a
        // label.
        if (text)
            boxes.push_back({&o, r, "\"" + text->PlainText() + "\""});
        else if (o.GetComponent<engine::Button>())
            boxes.push_back({&o, r, "button"});
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            // A label on its own button is below it in the tree and has to overlap it.
            if (a.object == b.object || IsBelow(*a.object, *b.object) || IsBelow(*b.object, *a.object)) continue;
            if (Overlap(a.rect, b.rect))
                faults.push_back(PathOf(*a.object) + " " + a.what + " overlaps " + PathOf(*b.object) + " " + b.what);
        }
    return faults;
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}
// True for a rectangle that covers at least its whole parent: stretched anchors, and offsets that
// only push the edges outwards. A left offset of 5 already makes it an ordinary widget.
inline bool IsLayer(const engine::RectTransform& rt) {
    return rt.anchorMin == engine::Vector2{0, 0} && rt.anchorMax == engine::Vector2{1, 1} && rt.OffsetMin().x <= 0 &&
           rt.OffsetMin().y <= 0 && rt.OffsetMax().x >= 0 && rt.OffsetMax().y >= 0;
}

/// Every fault of layout below `o`: siblings that overlap, widgets off the screen or outside the
/// mask that clips them, labels that overflow. Rows of a scrolling list may lie beyond its view.
inline void CheckLayout(const engine::SceneObject& o, const engine::Rect& screen, engine::Rect clip,
                        std::vector<std::string>& faults, bool scrolled = false) {
    // Used without a null check: `o` must have a RectTransform, which the recursion ensures by
    // collecting only children that have one.
    const auto* rt = o.GetComponent<engine::RectTransform>();
    engine::Rect box = rt->ScreenBounds();
    if (!scrolled && !Inside(box, screen)) faults.push_back(PathOf(o) + " leaves the screen");
    // A clip of zero width means that no mask applies yet.
    if (!scrolled && clip.width > 0 && !Inside(box, clip)) faults.push_back(PathOf(o) + " is cut off by its mask");
    if (auto* text = o.GetComponent<engine::Text>(); text && !text->text.empty()) {
        engine::Vector2 size = rt->Size();
        float line =
            engine::FontAtlas::Current().Metrics(text->fontSize, text->fontStyle).lineHeight * text->lineSpacing;
        if (text->LineCount() * line > size.y + 1)
            faults.push_back(PathOf(o) + ": \"" + text->text + "\" needs more lines than fit");
        // A best-fit label is drawn at the size that fitted, down to its minimum.
        float width = text->PreferredSize().x;
        // PreferredSize is scaled down here to the fitted size: 300 wide at font size 30, fitted
        // at 20, counts as 200.
        if (text->resizeTextForBestFit && text->CachedFontSize() > 0 && text->fontSize > 0)
            width *= static_cast<float>(text->CachedFontSize()) / static_cast<float>(text->fontSize);
        if (text->LineCount() <= 1 && width > size.x + 1)
            faults.push_back(PathOf(o) + ": \"" + text->text + "\" is wider than its box");
    }
    // Set after the object's own checks, so a mask is still measured against the one around it.
    // `clip` is a copy, so the change reaches only this subtree.
    if (o.GetComponent<engine::RectMask2D>()) clip = box;
    std::vector<const engine::SceneObject*> kids;
    for (int i = 0; i < o.GetTransform().ChildCount(); ++i) {
        const engine::SceneObject& kid = o.GetTransform().GetChild(i).Object();
        if (kid.ActiveSelf() && kid.GetComponent<engine::RectTransform>()) kids.push_back(&kid);
    }
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const auto& a = *kids[i]->GetComponent<engine::RectTransform>();
        for (std::size_t j = i + 1; j < kids.size(); ++j) {
            const auto& b = *kids[j]->GetComponent<engine::RectTransform>();
            // Full-size layers are meant to lie over their siblings; they are still descended into
            // below.
            if (IsLayer(a) || IsLayer(b)) continue;
            if (Overlap(a.ScreenBounds(), b.ScreenBounds()))
                faults.push_back(PathOf(*kids[i]) + " overlaps " + kids[j]->Name());
        }
        const auto* scroll = o.GetComponent<engine::ScrollRect>();
        // The flag starts at the scroll view's content and is inherited by everything under it. It
        // lifts the screen and mask checks only; overflowing labels and overlapping siblings are
        // still reported there.
        bool inside = scrolled || (scroll && scroll->content.Get() == &a);
        CheckLayout(*kids[i], screen, clip, faults, inside);
    }
}

}  // namespace layoutcheck
