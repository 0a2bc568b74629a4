#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace layout_test {

using namespace engine;
using enginetest::UiTest;

namespace {

/// Screen bounds of each child of `o`, in sibling order.
std::vector<Rect> ChildBounds(SceneObject& o) {
    std::vector<Rect> out;
    for (auto& c : o.Children()) out.push_back(c->GetComponent<RectTransform>()->ScreenBounds());
    return out;
}

}  // namespace

// The container spans 200..600 x 100..500 on screen in each case.
TEST_F(UiTest, LineGroupsPlaceChildrenWithPaddingSpacingAndAlignment) {
    auto& row = Box("row", {}, {400, 400});
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.padding = {10, 20, 30, 40};
    h.spacing = 5;
    h.childAlignment = TextAnchor::MiddleCenter;
    Box("a", {}, {50, 20}, &row);
    Box("b", {}, {100, 40}, &row);
    Box("gone", {}, {100, 40}, &row).SetActive(false);
    Frame();
    auto b = ChildBounds(row);
    // 155 wide in 370 of room: starts at 210 + 107.5; rows centred in the 330 between the paddings.
    EXPECT_NEAR(b[0].x, 210 + 107.5f, 0.01f);
    EXPECT_NEAR(b[1].x, b[0].xMax() + 5, 0.01f);
    EXPECT_NEAR(b[0].Center().y, 140 + 165, 0.01f);
    EXPECT_NEAR(b[1].height, 40, 0.01f);

    auto& column = Box("column", {}, {400, 400});
    auto& v = column.AddComponent<VerticalLayoutGroup>();
    v.childControlWidth = v.childControlHeight = true;
    v.childForceExpandHeight = false;
    v.spacing = 10;
    Box("x", {}, {10, 10}, &column).AddComponent<LayoutElement>().preferredHeight = 50;
    auto& flex = Box("y", {}, {10, 10}, &column).AddComponent<LayoutElement>();
    flex.preferredHeight = 20;
    flex.flexibleHeight = 1;
    Frame();
    b = ChildBounds(column);
    EXPECT_EQ(b[0], (Rect{200, 450, 400, 50}));
    EXPECT_EQ(b[1], (Rect{200, 100, 400, 340})) << "the flexible child takes the spare room";
}

TEST_F(UiTest, GridFillsRowsFromTheUpperLeftAndAFitterSizesTheContent) {
    auto& grid = Box("grid", {}, {400, 400});
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 20};
    g.padding = {5, 5, 5, 5};
    for (int i = 0; i < 5; ++i) Box("cell", {}, {1, 1}, &grid);
    Frame();
    auto b = ChildBounds(grid);
    // (400 - 10 + 10) / 110: three columns.
    EXPECT_EQ(b[0], (Rect{205, 445, 100, 50}));
    EXPECT_EQ(b[2], (Rect{425, 445, 100, 50}));
    EXPECT_EQ(b[3], (Rect{205, 375, 100, 50}));

    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 2;
    auto& fit = grid.AddComponent<ContentSizeFitter>();
    fit.verticalFit = fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frame();
    // Three rows of two: 5 + 3 * 50 + 2 * 20 + 5 high, 5 + 2 * 100 + 10 + 5 wide.
    EXPECT_EQ(RectOf(grid).Size(), (Vector2{220, 200}));
}

TEST_F(UiTest, FitterFollowsTextThatGrows) {
    auto& label = Box("label", {}, {10, 10});
    DestroyImmediate(*label.GetComponent<Image>());
    auto& t = label.AddComponent<Text>();
    t.text = "OK";
    t.fontSize = 20;
    label.AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frame();
    float narrow = RectOf(label).Size().x;
    t.text = "A much longer caption";
    Frame();
    EXPECT_GT(RectOf(label).Size().x, narrow * 4);
}

TEST_F(UiTest, AShrinkableChildGivesUpTheRoomARowLacksDownToItsMinimum) {
    // A 300-wide row holding a fixed 100 and two shrinkable children preferring 150 each: 100 short.
    auto& row = Box("row", {}, {300, 50});
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.childControlWidth = h.childControlHeight = true;
    h.childForceExpandWidth = false;
    auto element = [&](const char* name, float preferred, float min, bool shrinkable) -> LayoutElement& {
        auto& le = Box(name, {}, {10, 10}, &row).AddComponent<LayoutElement>();
        le.preferredWidth = preferred;
        le.preferredHeight = 20;
        le.minWidth = min;
        le.shrinkable = shrinkable;
        return le;
    };
    element("fixed", 100, 100, false);
    auto& wide = element("wide", 150, -1, true);
    element("narrow", 150, 130, true);
    Frame();
    auto b = ChildBounds(row);
    // The two can give 150 and 20: the 100 is shared in that proportion.
    EXPECT_NEAR(b[0].width, 100, 0.01f);
    EXPECT_NEAR(b[1].width, 150 - 100 * 150 / 170.f, 0.01f);
    EXPECT_NEAR(b[2].width, 150 - 100 * 20 / 170.f, 0.01f);
    EXPECT_NEAR(b[2].xMax(), RectOf(row).ScreenBounds().xMax(), 0.01f) << "the row is filled exactly";

    // Short of more than they can give: each stops at its minimum and the rest overflows.
    wide.minWidth = 120;
    Frame();
    b = ChildBounds(row);
    EXPECT_NEAR(b[1].width, 120, 0.01f);
    EXPECT_NEAR(b[2].width, 130, 0.01f);

    // With room to spare nothing shrinks.
    RectOf(row).sizeDelta = {500, 50};
    Frame();
    b = ChildBounds(row);
    EXPECT_NEAR(b[1].width, 150, 0.01f);
    EXPECT_NEAR(b[2].width, 150, 0.01f);
}

}  // namespace layout_test
