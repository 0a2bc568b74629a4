/*
 * Checks how often frames are started, drawn and put on screen. The pacing tests run on a
 * simulated clock, without real waiting. The picture tests share a small offscreen scene of a
 * camera, a box and a widget: they change something, step frames, then read the drawn count, the
 * shown count or the pixels. Partial redraws are compared with a forced whole redraw of the same
 * state, and the overlay area calculation is checked alone on hand-built draw lists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/fixture.h"
#include "engine/input/input.h"
#include "engine/kit/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/frame_pacing.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace frame_pacing_test {

using namespace engine;
using enginetest::DeviceTest;

// The result is the lower of the game's cap, given first, and the display's refresh; a refresh of
// 0 counts as 60 and a cap of 0 as no cap.
TEST(FrameRateLimit, NoFasterThanTheDisplayShowsAndSixtyWhereItDoesNotSay) {
    EXPECT_FLOAT_EQ(FrameRateLimit(144, 0), 60) << "a display that does not tell its refresh";
    EXPECT_FLOAT_EQ(FrameRateLimit(144, 60), 60);
    EXPECT_FLOAT_EQ(FrameRateLimit(144, 240), 144) << "the game's own cap holds on a faster display";
    EXPECT_FLOAT_EQ(FrameRateLimit(30, 60), 30);
    EXPECT_FLOAT_EQ(FrameRateLimit(0, 75), 75) << "no cap of its own: the refresh";
}

/// Frames that each take `work` seconds, paced for `seconds` of a clock that the waits move on:
/// how many frames started.
int FramesIn(FramePacer& pacer, double seconds, double work) {
    double now = 100;
    const double end = now + seconds;
    int frames = 0;
    while (now < end) {
        ++frames;
        now += work;
        // The wait is added to the clock instead of slept, so ten seconds of pacing take no real
        // time.
        now += pacer.WaitAfterFrame(now);
    }
    return frames;
}

TEST(FramePacer, QuickFramesComeAtTheRateAndNoFaster) {
    FramePacer pacer;
    pacer.SetRate(60);
    // Ten seconds at 60 a second is 600 frames; the slack of one covers the first frame, which
    // does not wait, and rounding.
    const int frames = FramesIn(pacer, 10, 0.002);
    EXPECT_GE(frames, 599);
    EXPECT_LE(frames, 601);
}

TEST(FramePacer, ALateFrameStartsTheNextAtOnceWithoutABurstAfter) {
    FramePacer pacer;
    pacer.SetRate(50);  // 20 ms apart
    double now = 0.005;
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(now), 0) << "the first frame";
    now = 0.010;
    EXPECT_NEAR(pacer.WaitAfterFrame(now), 0.015, 1e-9);
    // The next start was due at 0.045 but the frame ends at 0.075, so there is no wait and the
    // schedule restarts from there: due at 0.095, which is 0.018 after 0.077. Keeping the missed
    // times would let several frames run without a wait.
    now = 0.025 + 0.050;  // the next frame ran 50 ms
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(now), 0);
    now += 0.002;
    EXPECT_NEAR(pacer.WaitAfterFrame(now), 0.018, 1e-9) << "a whole interval after the late frame's end";
}

TEST(FramePacer, WithoutARateFramesDoNotWait) {
    FramePacer pacer;
    // A thousand frames of 1 ms fill the second only if every wait is zero.
    EXPECT_EQ(FramesIn(pacer, 1, 0.001), 1000);
}

// Keeps a handle to each part of the scene that a test may alter. Setup draws nothing, so the
// first step of a test draws the scene and is often spent before counting begins.
class ChangedFramesTest : public DeviceTest {
protected:
    void SetUp() override {
        GraphicsResult r = RenderService::Current().StartOffscreen(160, 120);
        // A skip here keeps the test body from running, so the bodies can use the pointers below
        // without a null check.
        if (!r) GTEST_SKIP() << "no OpenGL ES 3 context here: " << r.error;
        render_ = &RenderService::Current();
        render_->DrawOnlyChangedFrames(true);
        auto& eye = SceneObject::Create("camera");
        eye.GetTransform().SetPosition({0, 0, -5});
        camera_ = &eye.AddComponent<Camera>();
        auto& box = SceneObject::Create("box");
        // The mesh and material are kept in the fixture too, so a test can edit the very ones
        // being drawn.
        box.AddComponent<MeshFilter>().sharedMesh = mesh_ = kit::Box({1, 1, 1}, Color::Red());
        material_ = std::make_shared<Material>(ShaderKind::Unlit);
        box.AddComponent<MeshRenderer>().SetSharedMaterial(material_);
        box_ = &box;
        auto& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        auto& panel = SceneObject::Create("Panel", &canvas.GetTransform());
        panel.AddComponent<RectTransform>().sizeDelta = {40, 20};
        image_ = &panel.AddComponent<Image>();
    }

public:
    /// Frames drawn over `frames` render steps.
    std::uint64_t DrawnOver(int frames) {
        // Taken as a difference, since the service's counter runs on across calls.
        const std::uint64_t before = render_->FramesDrawn();
        for (int i = 0; i < frames; ++i) Frame();
        return render_->FramesDrawn() - before;
    }

protected:
    RenderService* render_ = nullptr;
    Camera* camera_ = nullptr;
    SceneObject* box_ = nullptr;
    Image* image_ = nullptr;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

// Each change is followed by five steps and must give exactly one drawing: none would mean the
// change was missed, more that the picture did not settle.
TEST_F(ChangedFramesTest, AStillPictureIsDrawnOnceAndAgainOnlyWhenSomethingOnItChanges) {
    EXPECT_EQ(DrawnOver(10), 1u) << "nothing moves: the first frame only";
    image_->color = Color::Green();
    EXPECT_EQ(DrawnOver(5), 1u) << "a widget's colour";
    box_->GetTransform().SetPosition({0.2f, 0, 0});
    EXPECT_EQ(DrawnOver(5), 1u) << "an object moved";
    material_->color = Color(0, 0, 1);
    EXPECT_EQ(DrawnOver(5), 1u) << "a material's colour";
    // No vertex is altered; the call alone marks the mesh as edited.
    mesh_->Changed();
    EXPECT_EQ(DrawnOver(5), 1u) << "a mesh edited";
    camera_->fieldOfView = 50;
    EXPECT_EQ(DrawnOver(5), 1u) << "the camera's view";
    auto picture = std::make_shared<Texture>(4, 4);
    auto& shown = SceneObject::Create("Picture", &image_->GetTransform());
    shown.AddComponent<RectTransform>().sizeDelta = {8, 8};
    shown.AddComponent<RawImage>().texture = picture;
    EXPECT_EQ(DrawnOver(5), 1u) << "a widget added";
    picture->SetPixel(1, 1, Color::White());
    picture->Apply();
    EXPECT_EQ(DrawnOver(5), 1u) << "a picture repainted";
    // Nothing in the scene differs here, so the drawing comes from the request alone.
    render_->Redraw();
    EXPECT_EQ(DrawnOver(5), 1u) << "the window lost its picture";
}

/// Frames drawn while the box slides `step` world units a frame for `frames` frames (about 21
/// pixels a unit, at 5 units from a 120-pixel-high view).
int DrawnWhileSliding(ChangedFramesTest& t, SceneObject& box, float step, int frames) {
    int drawn = 0;
    for (int i = 1; i <= frames; ++i) {
        box.GetTransform().SetPosition({step * static_cast<float>(i), 0, 0});
        drawn += static_cast<int>(t.DrawnOver(1));
    }
    return drawn;
}

TEST_F(ChangedFramesTest, WhatMovesAPixelAFrameIsDrawnEachFrameAndSlowerDriftOnlyAsItShows) {
    DrawnOver(1);
    EXPECT_EQ(DrawnWhileSliding(*this, *box_, 0.05f, 10), 10) << "a pixel a frame";
    // Drawn once back at the start, so the slow drift is measured from a picture of the box at the
    // origin.
    box_->GetTransform().SetPosition({});
    DrawnOver(1);
    // A tenth of a pixel a frame: a new picture once it has moved a quarter of a pixel.
    const int drawn = DrawnWhileSliding(*this, *box_, 0.005f, 30);
    // At about 0.1 pixel a step, a quarter of a pixel is passed at every third step, so 30 steps
    // give about 10 drawings.
    EXPECT_GE(drawn, 8);
    EXPECT_LE(drawn, 12);
}

// A drawn frame stays unshown until the next drawing, a step without one, or a call to Show, so
// the shown count trails by one at most.
TEST_F(ChangedFramesTest, AFrameIsShownJustBeforeTheNextIsDrawnOrByAStepThatDrawsNothing) {
    ASSERT_EQ(DrawnOver(1), 1u);
    EXPECT_EQ(render_->FramesShown(), render_->FramesDrawn() - 1) << "drawn, its pixels still being filled";
    box_->GetTransform().SetPosition({0.3f, 0, 0});
    ASSERT_EQ(DrawnOver(1), 1u);
    EXPECT_EQ(render_->FramesShown(), render_->FramesDrawn() - 1) << "the frame before, shown before this one";
    ASSERT_EQ(DrawnOver(1), 0u);
    EXPECT_EQ(render_->FramesShown(), render_->FramesDrawn()) << "a still step shows what is waiting";
    box_->GetTransform().SetPosition({0.6f, 0, 0});
    ASSERT_EQ(DrawnOver(1), 1u);
    render_->Show();
    EXPECT_EQ(render_->FramesShown(), render_->FramesDrawn());
    render_->Show();
    EXPECT_EQ(render_->FramesShown(), render_->FramesDrawn()) << "nothing new to show";
}

/// The screen as drawn by the last frame, read back.
Texture ScreenNow() {
    Texture picture(1, 1);
    EXPECT_TRUE(RenderService::Current().ReadScreen(picture));
    return picture;
}

/// How many pixels of two pictures of one size differ by more than a step of a channel.
int PixelsApart(const Texture& a, const Texture& b) {
    int apart = 0;
    // Four values make a pixel, and the fourth is not compared. Adding 3 to i, rather than
    // subtracting it from the unsigned size, keeps an empty picture from wrapping round. Only the
    // length both pictures share is looked at.
    for (std::size_t i = 0; i + 3 < a.Pixels().size() && i + 3 < b.Pixels().size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(a.Pixels()[i + c] - b.Pixels()[i + c]) > 1) {
                ++apart;
                // One differing channel is enough; going on could count the same pixel again.
                break;
            }
        }
    }
    return apart;
}

TEST_F(ChangedFramesTest, AFrameDrawnInPartShowsWhatAWholeFrameWould) {
    RectTransform& panel = *image_->GetComponent<RectTransform>();
    DrawnOver(1);
    const int wholeFrame = render_->LastTriangles();
    struct Step {
        const char* what;
        Vector2 widgetAt;
        Vector3 boxAt;
        Color color;
        // True where the box stays as the step before left it, so the camera's view need not be
        // drawn again.
        bool viewsStand;
    };
    // The steps build on each other: the last has the positions of the third and differs only in
    // colour.
    const Step steps[] = {
        {"a widget moved", {-40, 30}, {}, Color::White(), true},
        {"the box moved", {-40, 30}, {0.6f, 0.3f, 0}, Color::White(), false},
        {"both moved, over each other", {5, 0}, {0.2f, 0, 0}, Color::White(), false},
        {"a widget's colour", {5, 0}, {0.2f, 0, 0}, Color(0, 0, 1), true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // A first change after a whole frame keeps the picture that the next one is drawn over.
        // (A widget that changed by itself waits for every second refresh.)
        panel.anchoredPosition = step.widgetAt + Vector2{0, 3};
        ASSERT_EQ(DrawnOver(2), 1u);
        // Three pixels from where it was just drawn, so the widget really moves even in the colour
        // step.
        panel.anchoredPosition = step.widgetAt;
        box_->GetTransform().SetPosition(step.boxAt);
        image_->color = step.color;
        ASSERT_EQ(DrawnOver(2), 1u);
        if (step.viewsStand) {
            EXPECT_LT(render_->LastTriangles(), wholeFrame) << "only the widget is drawn";
        }
        // Read before Redraw, as the forced whole frame replaces this picture.
        const Texture inPart = ScreenNow();
        render_->Redraw();
        ASSERT_EQ(DrawnOver(1), 1u);
        EXPECT_EQ(PixelsApart(inPart, ScreenNow()), 0);
    }
}

TEST_F(ChangedFramesTest, AnItemReachingBehindTheEyeIsDrawnAgainWhereverItShows) {
    // A thin rod from behind the eye, to one side, past it to the other side in front: what shows
    // of it lies on the far side of the screen from where its corner behind the eye points.
    const Vector3 behind{0.2f, 0, -6}, front{-0.5f, 0, -4};
    auto& rod = SceneObject::Create("rod");
    // The rod's length runs along its own z axis, which LookRotation below turns to point from
    // behind to front.
    rod.AddComponent<MeshFilter>().sharedMesh =
        kit::Box({0.05f, 0.05f, Vector3::Distance(behind, front)}, Color::Red());
    rod.AddComponent<MeshRenderer>().SetSharedMaterial(material_);
    rod.GetTransform().SetPositionAndRotation((behind + front) * 0.5f, Quaternion::LookRotation(front - behind));
    DrawnOver(1);
    // One unit ahead of the eye a world unit is about 105 pixels, so 0.004 moves the front end
    // about 0.4 pixel, past the quarter that calls for a drawing. Six frames in a row let
    // leftovers pile up before the comparison.
    for (int i = 1; i <= 6; ++i) {
        rod.GetTransform().SetPosition((behind + front) * 0.5f + Vector3{0, 0.004f * static_cast<float>(i), 0});
        ASSERT_EQ(DrawnOver(1), 1u);
    }
    const Texture inPart = ScreenNow();
    render_->Redraw();
    ASSERT_EQ(DrawnOver(1), 1u);
    EXPECT_EQ(PixelsApart(inPart, ScreenNow()), 0);
}

TEST_F(ChangedFramesTest, WidgetsThatChangeByThemselvesAreDrawnEverySecondRefreshAndAtOnceAfterInput) {
    RectTransform& panel = *image_->GetComponent<RectTransform>();
    DrawnOver(1);
    int drawn = 0;
    // The widget moves at every step but is drawn at every second one: about 10 of 20, with one of
    // slack for where the count begins.
    for (int i = 1; i <= 20; ++i) {
        panel.anchoredPosition = {static_cast<float>(i), 0};
        drawn += static_cast<int>(DrawnOver(1));
    }
    EXPECT_GE(drawn, 9);
    EXPECT_LE(drawn, 11);
    drawn = 0;
    for (int i = 1; i <= 20; ++i) {
        // The pointer position stays the same; the event itself, pushed anew before each step,
        // lifts the halving.
        Input::Push({.kind = InputEvent::MouseMove, .position = {80, 60}});
        panel.anchoredPosition = {static_cast<float>(i), 10};
        drawn += static_cast<int>(DrawnOver(1));
    }
    EXPECT_EQ(drawn, 20) << "the player is pointing";
    drawn = 0;
    for (int i = 1; i <= 20; ++i) {
        box_->GetTransform().SetPosition({0.05f * static_cast<float>(i), 0, 0});
        drawn += static_cast<int>(DrawnOver(1));
    }
    EXPECT_EQ(drawn, 20) << "what moves in the views comes at the full rate";
}

TEST(ChangedOverlayArea, ThePixelsOfTheWidgetsThatChangedWhereTheyWereAndAre) {
    // Two squares of ten pixels in one batch, and one more in a batch clipped to its left half.
    UiDrawList before;
    auto square = [&](Vector2 at) {
        // Indices count from the start of the whole list, so each square adds the vertices already
        // there. The squares take vertices 0 to 3, 4 to 7 and 8 to 11, which the cases below rely
        // on.
        const auto first = static_cast<std::uint32_t>(before.vertices.size());
        for (Vector2 corner : {Vector2{0, 0}, Vector2{10, 0}, Vector2{10, 10}, Vector2{0, 10}})
            before.vertices.push_back({at + corner, {}, Color::White()});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) before.indices.push_back(first + k);
    };
    square({10, 10});
    square({50, 10});
    // Twelve indices from 0 cover the first two squares; the empty rect sets no clip.
    before.batches.push_back({nullptr, {}, 0, 12, 0});
    square({100, 50});
    before.batches.push_back({nullptr, {100, 50, 5, 10}, 12, 6, 0});
    const Vector2Int screen{160, 120};
    const Rect whole{0, 0, 160, 120};
    struct Case {
        const char* what;
        std::function<void(UiDrawList&)> change;
        Rect area;
    };
    // An area joins the old and new places and adds a one-pixel margin. The second square goes
    // from x 50..60 to 52..62: joined 50..62, with margin 49..63, so 14 wide. The clip is applied
    // before the margin, so x 100..105 becomes 99..106, but the screen after it, so y -6..21
    // becomes 0..21. A changed vertex count or batch camera gives the whole screen.
    const Case cases[] = {
        {"nothing", [](UiDrawList&) {}, {}},
        {"the second square two pixels right",
         [](UiDrawList& l) {
             for (int v = 4; v < 8; ++v) l.vertices[v].position.x += 2;
         },
         {49, 9, 14, 12}},
        {"the first square's colour", [](UiDrawList& l) { l.vertices[0].color = Color::Red(); }, {9, 9, 12, 12}},
        {"the clipped square, inside its clip",
         [](UiDrawList& l) {
             l.vertices[8].uv = {1, 1};
         },
         {99, 49, 7, 12}},
        {"a square gone", [](UiDrawList& l) { l.vertices.pop_back(); }, whole},
        {"a square drawn in a camera's view", [](UiDrawList& l) { l.batches[1].camera = 7; }, whole},
        {"past the screen's edge",
         [](UiDrawList& l) {
             for (int v = 4; v < 8; ++v) l.vertices[v].position.y -= 15;
         },
         {49, 0, 12, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, so no case sees another's change.
        UiDrawList now = before;
        c.change(now);
        const Rect area = ChangedOverlayArea(before, now, screen);
        EXPECT_FLOAT_EQ(area.x, c.area.x);
        EXPECT_FLOAT_EQ(area.y, c.area.y);
        EXPECT_FLOAT_EQ(area.width, c.area.width);
        EXPECT_FLOAT_EQ(area.height, c.area.height);
    }
}

TEST_F(ChangedFramesTest, APictureContextWithoutTheRuleDrawsEveryFrame) {
    // With the rule on, the same still scene gives one drawing in ten steps.
    render_->DrawOnlyChangedFrames(false);
    EXPECT_EQ(DrawnOver(10), 10u);
}

}  // namespace frame_pacing_test
