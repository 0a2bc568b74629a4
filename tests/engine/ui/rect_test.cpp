/*
 * Checks how anchors, pivots, offsets and the canvas scale turn into screen rectangles. Boxes sit
 * under the fixture's canvas, centred unless a test moves their anchors, and results are read back
 * as corners, bounds or positions. Changes are visible at once, without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"

namespace rect_test {

using namespace engine;
using enginetest::UiTest;

namespace {

void ExpectNear(Vector2 a, Vector2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

}  // namespace

// A corner badge, a centred panel and a stretched bar at three screen shapes: the scaler blends
// width and height in log space, anchors follow the screen and pivots place the rectangles.
TEST_F(UiTest, AnchorsPivotsAndScalerFollowTheScreenShape) {
    canvasObject_->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    auto& badge = RectOf(Box("badge", {-10, -10}, {50, 20}));
    // With anchors and pivot in the upper right, the position of -10, -10 is a margin from that
    // corner.
    badge.anchorMin = badge.anchorMax = badge.pivot = {1, 1};
    auto& panel = RectOf(Box("panel", {0, 0}, {200, 100}));
    auto& bar = RectOf(Box("bar"));
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    // Across stretched anchors the size is relative to the parent: 20 units narrower than the
    // canvas.
    bar.sizeDelta = {-20, 40};
    bar.anchoredPosition = {0, 5};

    struct Case {
        int w, h;
    } cases[] = {{1024, 768}, {1920, 1080}, {2400, 1080}};
    for (auto c : cases) {
        Screen::SetSize(c.w, c.h);
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        // An even blend in log space is the geometric mean: 2400 x 1080 gives sqrt(3 * 1.8), about
        // 2.32.
        float s = std::sqrt((c.w / 800.f) * (c.h / 600.f));
        ASSERT_NEAR(canvas_->ScaleFactor(), s, 1e-4f) << what;
        auto bc = badge.GetWorldCorners();
        ExpectNear(bc[2], {c.w - 10 * s, c.h - 10 * s}, what + " badge top right");
        // Margin plus size: 10 + 50 = 60 across and 10 + 20 = 30 down.
        ExpectNear(bc[0], {c.w - 60 * s, c.h - 30 * s}, what + " badge bottom left");
        ExpectNear(panel.Position(), {c.w / 2.f, c.h / 2.f}, what + " panel centre");
        EXPECT_NEAR(panel.ScreenBounds().width, 200 * s, 0.01f) << what;
        auto rc = bar.GetWorldCorners();
        // The missing 20 units split evenly around the middle pivot, 10 on each side.
        ExpectNear(rc[0], {10 * s, 5 * s}, what + " bar bottom left");
        ExpectNear(rc[2], {c.w - 10 * s, 45 * s}, what + " bar top right");
        // Nothing leaves the screen.
        for (auto* r : {&badge, &panel, &bar}) {
            Rect b = r->ScreenBounds();
            EXPECT_TRUE(b.x >= -0.01f && b.y >= -0.01f && b.xMax() <= c.w + 0.01f && b.yMax() <= c.h + 0.01f) << what;
        }
    }
}

TEST_F(UiTest, OffsetsRotationScaleAndScreenPosition) {
    auto& r = RectOf(Box("r", {0, 0}, {100, 50}));
    // Moves only the lower-left corner, from (-50, -25); the upper right stays at (50, 25), so the
    // size grows to 150 x 75.
    r.SetOffsetMin({-100, -50});
    EXPECT_EQ(r.sizeDelta, (Vector2{150, 75}));
    EXPECT_EQ(r.OffsetMax(), (Vector2{50, 25}));
    r.SetOffsetMax({100, 50});
    EXPECT_EQ(r.sizeDelta, (Vector2{200, 100}));
    // The corners are symmetric about the anchor again, so the position returns to zero.
    EXPECT_EQ(r.anchoredPosition, (Vector2{0, 0}));

    r.GetTransform().SetLocalEulerAngles({0, 0, 90});
    r.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Rect b = r.ScreenBounds();
    EXPECT_NEAR(b.width, 50, 0.01f);  // turned a quarter and halved: 100 tall becomes 50 wide
    EXPECT_NEAR(b.height, 100, 0.01f);

    r.SetLocalPosition({-10, 20});
    EXPECT_NEAR(r.anchoredPosition.x, -10, 0.01f);  // centre anchors: the parent's pivot is the reference
    EXPECT_NEAR(r.ScreenCenter().y, 320, 0.01f);
    r.SetPosition({100, 120});
    EXPECT_NEAR(r.Position().x, 100, 0.01f);
    EXPECT_NEAR(r.Position().y, 120, 0.01f);
    // Screen x of 100 less the canvas centre at 400.
    EXPECT_NEAR(r.anchoredPosition.x, -300, 0.01f);
}

TEST_F(UiTest, ChildRectanglesNestInsideTheirParent) {
    auto& parent = Box("parent", {100, 0}, {200, 200});
    auto& child = RectOf(Box("child", {}, {}, &parent));
    child.anchorMin = {0.5f, 0};
    child.anchorMax = {1, 1};
    child.SetOffsetMin({10, 10});
    child.SetOffsetMax({-10, -10});
    Rect b = child.ScreenBounds();
    EXPECT_NEAR(b.x, 500 + 10, 0.01f);  // parent spans 400..600, the anchors its right half
    EXPECT_NEAR(b.xMax(), 600 - 10, 0.01f);
    EXPECT_NEAR(b.y, 200 + 10, 0.01f);
    // The parent is 200 high; the two offsets take 10 from each end.
    EXPECT_NEAR(b.height, 180, 0.01f);
}

}  // namespace rect_test
