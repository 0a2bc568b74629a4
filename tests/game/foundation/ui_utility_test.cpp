/*
 * Checks the interface helpers in foundation::Utility: clock texts, fades, blinking and scaling
 * cycles, opening panels, slider selection, scrolling, and conversions between world, canvas and
 * screen. The timed helpers advance as frames are stepped, so the tests start one, step simulated
 * time and read the widget. Some helpers start themselves, while others return a sequence that the
 * test passes to Timing::Run. Endless ones run until they are killed through their handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/foundation/ui/ui_utility.h"

namespace ui_utility_test {

using namespace engine;
using foundation::EaseType;
namespace Utility = foundation::Utility;

namespace {

// An eighth of a second is exact in binary, so a four-step fade passes through exact quarters and
// ends on a known frame.
constexpr float kStep = 0.125f;  ///< a frame that adds up exactly

class UiUtilityTest : public enginetest::DeviceTest {
protected:
    UiUtilityTest() : screen(kit::Screen("Hud")) {}

    Text& MakeText(const char* name = "Label") {
        return kit::Label(kit::Node(*screen.root, name), "", 20, Color::White());
    }
    CanvasGroup& MakeGroup() {
        auto& node = kit::Node(*screen.root, "Group");
        return node.Object().AddComponent<CanvasGroup>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(kStep);
    }

    kit::UiScreen screen;
};

/// Records what the selection asks of the button animation.
struct RecordingAnimation : foundation::IButtonAnimation {
    std::vector<std::string> calls;
    void ScaleUp(SceneObject& o, EaseType, float time) override { calls.push_back("up " + o.Name()); }
    void ScaleDown(SceneObject& o, EaseType, float time) override { calls.push_back("down " + o.Name()); }
};

}  // namespace

TEST_F(UiUtilityTest, TimeTextsShowMinutesAndSecondsWithLeadingZeros) {
    struct Case {
        int seconds;
        const char* shown;
    };
    // 75 splits into 1 minute and 15 seconds. Minutes are not carried into hours, so 3600 gives
    // 60:00, and a negative time shows as 00:00.
    for (Case c : {Case{75, "01:15"}, Case{5, "00:05"}, Case{600, "10:00"}, Case{3600, "60:00"}, Case{59, "00:59"},
                   Case{0, "00:00"}, Case{-3, "00:00"}}) {
        Text& text = MakeText();
        Utility::SetTimeInText(c.seconds, text);
        EXPECT_EQ(text.text, c.shown) << c.seconds;
    }
    Text& text = MakeText();
    int minutes = -1, seconds = -1;
    Utility::SetTimeInText(
        75, text, [&](int m, int s) { minutes = m, seconds = s; }, "Respawn in ", " s");
    EXPECT_EQ(text.text, "Respawn in 01:15 s");
    EXPECT_EQ(minutes, 1);
    EXPECT_EQ(seconds, 15);
    Utility::SetTimeInText(59.9f, text);
    EXPECT_EQ(text.text, "00:59") << "a float time is cut, not rounded";
    Utility::SetTimeInText(-0.5f, text);
    EXPECT_EQ(text.text, "00:00");
}

TEST_F(UiUtilityTest, AFadeStopsOneStepShortOfItsTargetAndRunsItsActionsAtTheEnds) {
    CanvasGroup& group = MakeGroup();
    std::vector<std::string> log;
    // From 1 to 0 in four steps: the call itself writes 1, the next three frames write 0.75, 0.5
    // and 0.25, and the fourth finds the time used up and runs the end action without writing 0. A
    // caller that needs the exact target has to set it, for instance in the end action.
    Utility::FadeUiGroup(
        group, 0, 4 * kStep, [&] { log.push_back("start " + std::to_string(group.alpha)); },
        [&] { log.push_back("end " + std::to_string(group.alpha)); });
    ASSERT_EQ(log, std::vector<std::string>{"start 1.000000"}) << "the first step runs at once";
    EXPECT_FLOAT_EQ(group.alpha, 1);
    Frames(3);
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
    Frame(kStep);
    EXPECT_EQ(log.back(), "end 0.250000") << "the last alpha written is the step before the end";
    Frames(2);
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
}

TEST_F(UiUtilityTest, AZeroTimeFadeEndsAtItsSecondStep) {
    CanvasGroup& group = MakeGroup();
    bool ended = false;
    Utility::FadeUiGroup(group, 0, 0, {}, [&] { ended = true; });
    EXPECT_FALSE(ended);
    // A frame of zero length is enough: the end waits for a second step, not for time to pass. The
    // first step, taken inside the call, left the alpha at its starting 1.
    Frame(0);
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(group.alpha, 1);
}

TEST_F(UiUtilityTest, FadeInShowsTheGroupFirstAndFadeOutHidesItBeforeItsEndAction) {
    CanvasGroup& group = MakeGroup();
    group.Object().SetActive(false);
    bool activeAtStart = false;
    // The group was switched off above, so the start action can only find it active if the helper
    // switches it on first.
    Utility::FadeInUiGroup(group, 2 * kStep, [&] { activeAtStart = group.Object().ActiveSelf(); });
    EXPECT_TRUE(activeAtStart);
    Frames(3);
    bool activeAtEnd = true;
    Utility::FadeOutUiGroup(group, 2 * kStep, {}, [&] { activeAtEnd = group.Object().ActiveSelf(); });
    Frames(3);
    EXPECT_FALSE(activeAtEnd);
    EXPECT_FALSE(group.Object().ActiveSelf());
}

TEST_F(UiUtilityTest, AFadeOfAWidgetThatGoesEndsQuietly) {
    CanvasGroup& group = MakeGroup();
    bool ended = false;
    Utility::FadeUiGroup(group, 0, 4 * kStep, {}, [&] { ended = true; });
    // Six frames go past the fade's four steps, so an end action that still ran for the destroyed
    // group would show here.
    Destroy(group.Object());
    Frames(6);
    EXPECT_FALSE(ended);
}

TEST_F(UiUtilityTest, TheEndlessGroupFadeRunsDownAndUpUntilItsHandleIsKilled) {
    CanvasGroup& group = MakeGroup();
    // The cycle is eight steps, four down and four up. Down writes 0.75, 0.5 and 0.25; the fourth
    // frame ends it and the way up begins from there, so seen[3] is 0.25 again. The next step adds
    // a quarter of the remaining 0.75: 0.25 + 0.1875 = 0.4375.
    SequenceHandle blink = Utility::FadeInOutContinuesly(group, 0, 1, 8 * kStep);
    std::vector<float> seen;
    for (int i = 0; i < 20; ++i) {
        Frame(kStep);
        seen.push_back(group.alpha);
    }
    EXPECT_LT(*std::min_element(seen.begin(), seen.end()), 0.3f);
    EXPECT_FLOAT_EQ(seen[3], 0.25f) << "down over half the cycle, stopping a step short";
    EXPECT_FLOAT_EQ(seen[4], 0.4375f) << "then up from there";
    EXPECT_TRUE(blink.Running());
    blink.Kill();
    float stopped = group.alpha;
    Frames(4);
    EXPECT_FLOAT_EQ(group.alpha, stopped);
}

TEST_F(UiUtilityTest, TextAlphaFadesLeaveTheColourAlone) {
    Text& text = MakeText();
    text.color = {0.2f, 0.4f, 0.6f, 1};
    // Two steps from 1 to 0 give 1 at the call and 0.5 on the next frame; the end then writes
    // nothing, which is why 0.5 remains.
    Utility::ChangeAlpha(text, 0, 2 * kStep);
    Frames(3);
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
    EXPECT_FLOAT_EQ(text.color.g, 0.4f);
}

TEST_F(UiUtilityTest, ABlinkCountHidesTheTextAtTheEndAndZeroBlinksForEver) {
    Text& counted = MakeText("Counted");
    counted.Object().SetActive(false);
    // Timing::Run takes the first step at once, which switches the text on and sets its alpha to
    // 0. Two blinks of four steps are over well within the twelve frames below.
    SequenceHandle twice = Timing::Run(Utility::BlinkText(counted, 4 * kStep, 2));
    EXPECT_TRUE(counted.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(counted.color.a, 0);
    Frames(12);
    EXPECT_FALSE(twice.Running());
    EXPECT_FALSE(counted.Object().ActiveSelf());

    Text& endless = MakeText("Endless");
    SequenceHandle forEver = Timing::Run(Utility::BlinkText(endless, 4 * kStep, 0));
    Frames(40);
    EXPECT_TRUE(forEver.Running());
    EXPECT_TRUE(endless.Object().ActiveSelf());
    forEver.Kill();
}

TEST_F(UiUtilityTest, ColourAndScaleCyclesSwingBetweenTheirEnds) {
    Text& text = MakeText();
    text.color = Color::White();
    // White and red differ in green, so that channel alone tells the ends apart: 1 at white, 0 at
    // red.
    SequenceHandle colour = Timing::Run(Utility::BlinkColorOfText(text, Color::White(), Color::Red(), 0.5f));
    device_.Advance(0.3f);
    EXPECT_FLOAT_EQ(text.color.g, 0) << "reached the to-colour after half a cycle";
    device_.Advance(0.35f);
    EXPECT_FLOAT_EQ(text.color.g, 1) << "and back";

    RectTransform& rect = kit::Node(*screen.root, "Badge");
    SequenceHandle scale =
        Timing::Run(Utility::ScaleRectTransform(rect, Vector2{1, 1}, Vector2{1.5f, 1.2f}, 0.5f, EaseType::Linear));
    device_.Advance(0.3f);
    EXPECT_FLOAT_EQ(rect.GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(rect.GetTransform().LocalScale().y, 1.2f);
    EXPECT_FLOAT_EQ(rect.GetTransform().LocalScale().z, 1);
    colour.Kill();
    scale.Kill();
}

TEST_F(UiUtilityTest, PanelsGrowInFromNothingAndShrinkAwayBeforeTheyHide) {
    SceneObject& panel = kit::Node(*screen.root, "Profile").Object();
    panel.SetActive(false);
    std::vector<std::string> log;
    // The object is switched on before the start action, and its scale is zero as soon as the call
    // returns, so no frame shows it at full size. Closing keeps the opposite order: shrink, hide,
    // then the end action.
    Utility::EnablePanelInUiByScale(
        panel, [&] { log.push_back(panel.ActiveSelf() ? "start shown" : "start hidden"); },
        [&] { log.push_back("grown"); }, 0.5f, EaseType::OutBack);
    EXPECT_EQ(panel.GetTransform().LocalScale(), Vector3::Zero());
    device_.Advance(0.6f);
    EXPECT_EQ(panel.GetTransform().LocalScale(), Vector3::One());
    Utility::DisablePanelFromUIByScale(
        panel, [&] { log.push_back("closing"); },
        [&] { log.push_back(panel.ActiveSelf() ? "closed shown" : "closed hidden"); }, 0.1f, EaseType::OutBack);
    device_.Advance(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"start shown", "grown", "closing", "closed hidden"}));
    EXPECT_EQ(panel.GetTransform().LocalScale(), Vector3::Zero());
}

TEST_F(UiUtilityTest, SelectionScalesTheOldOneDownUnlessItIsTheNewOne) {
    SceneObject& a = kit::Node(*screen.root, "a").Object();
    SceneObject& b = kit::Node(*screen.root, "b").Object();
    Ref<SceneObject> current;
    RecordingAnimation anim;
    std::vector<std::string> order;
    auto before = [&] { order.push_back("before " + (current ? current->Name() : std::string("none"))); };
    auto after = [&] { order.push_back("after " + current->Name()); };
    // The call updates current: before sees the old selection, after the new one. The first call
    // has nothing to scale down, so it gives "up a"; the second gives "down a", "up b"; the third,
    // on the same object, "up b" alone. A null target changes nothing and runs neither callback.
    Utility::ToggleSliderSelection(&a, current, anim, before, after);
    Utility::ToggleSliderSelection(&b, current, anim, before, after);
    Utility::ToggleSliderSelection(&b, current, anim, before, after);
    Utility::ToggleSliderSelection(nullptr, current, anim, before, after);
    EXPECT_EQ(anim.calls, (std::vector<std::string>{"up a", "down a", "up b", "up b"}));
    EXPECT_EQ(order,
              (std::vector<std::string>{"before none", "after a", "before a", "after b", "before b", "after b"}));
    EXPECT_EQ(current.Get(), &b);
}

TEST_F(UiUtilityTest, TheScrollViewMovesToTheItemsShareOfTheListPlusAFifth) {
    auto& view = kit::Place(kit::Node(*screen.root, "View"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    auto& scroll = view.Object().AddComponent<ScrollRect>();
    auto& content = kit::Place(kit::Node(view, "Content"), {0, 0}, {0, 1}, {0, 0.5f}, {}, {1000, 0});
    scroll.content = &content;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 10; ++i) items.push_back(&kit::Node(content, "Avatar" + std::to_string(i)));
    // Item 3 of 10 gives 3 / 10 = 0.3, and the added fifth makes 0.5. The content is 1000 wide in
    // a view of 200, so there is room to scroll.
    Utility::GetItemInMaskAreaInScrollRect(*items[3], scroll);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(UiUtilityTest, WorldPointsLandOnTheCanvasFromItsPivotAndMayBeClampedToTheView) {
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    const RectTransform& canvas = *screen.root;
    // The camera looks along +z from the origin, so this point lies straight ahead. It lands on
    // the canvas pivot, the zero point of the result, and z carries the distance of 10.
    Vector3 ahead = Utility::WorldToCanvasPosition(canvas, camera, {0, 0, 10});
    EXPECT_NEAR(ahead.x, 0, 1e-3f);
    EXPECT_NEAR(ahead.y, 0, 1e-3f);
    EXPECT_NEAR(ahead.z, 10, 1e-3f);
    // x = 500 is far outside the right edge and is held at 0.9 of the width. Measured from the
    // central pivot that is 0.9 - 0.5 = 0.4 of the width. The height is at 0.5, within its limits,
    // so y stays 0.
    Vector3 far = Utility::WorldToCanvasPosition(canvas, camera, {500, 0, 10}, true, 0.1f, 0.9f, 0.1f, 0.9f);
    EXPECT_NEAR(far.x, 0.9f * canvas.Size().x - canvas.Size().x / 2, 1e-2f);
    EXPECT_NEAR(far.y, 0, 1e-2f);
}

TEST_F(UiUtilityTest, AWidgetsScreenRectangleIsItsScaledSizeAroundItsPivot) {
    auto& rect =
        kit::Place(kit::Node(*screen.root, "Aim"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {40, 20});
    // Scale counts towards the size: 40 wide at x scale 2 is 80 canvas units, which the canvas
    // factor k turns into screen units. With a central pivot the rectangle's centre is the
    // widget's position.
    rect.GetTransform().SetLocalScale({2, 1, 1});
    const float k = screen.canvas->ScaleFactor();
    Rect r = Utility::RectTransformToScreenSpace(rect);
    EXPECT_NEAR(r.width, 80 * k, 1e-3f);
    EXPECT_NEAR(r.height, 20 * k, 1e-3f);
    EXPECT_NEAR(r.Center().x, rect.Position().x, 1e-3f);
    EXPECT_NEAR(r.Center().y, rect.Position().y, 1e-3f);
}

}  // namespace ui_utility_test
