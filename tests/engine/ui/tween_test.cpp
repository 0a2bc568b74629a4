/*
 * Runs UI tweens against real widgets, stepping time by hand and comparing the values they write
 * with figures worked out from the easing. One test covers fades and colours begun on an inactive
 * panel, the other reads moves and scaling back as screen pixels. Nothing changes between calls to
 * Frame, so each check belongs to the total time stepped before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/tween.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_tweens.h"

namespace tween_test {

using namespace engine;
using enginetest::UiTest;

namespace {
// Seconds per frame: a 0.4 s tween is halfway after two frames. The loops below run one frame
// longer than their tweens need, so rounding in the summed steps cannot leave one short of its
// end.
constexpr float kStep = 0.1f;
}  // namespace

TEST_F(UiTest, FadesAndColoursRunOnAHiddenPanelThatTheirStartShows) {
    auto& panel = Box("Panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0;
    auto& icon = *Box("Icon", {}, {40, 40}, &panel).GetComponent<Image>();
    icon.color = Color(0.2f, 0.4f, 0.6f, 1);
    auto& label = SceneObject::Create("Label", &panel.GetTransform()).AddComponent<Text>();
    panel.SetActive(false);

    // The panel is still inactive here and only this hook shows it, so the tweens have to advance
    // on inactive targets.
    Alpha(Tweening(), group, 1, 0.4f).OnStart([&] { panel.SetActive(true); });
    Alpha(Tweening(), icon, 0, 0.4f).SetEase(Ease::InQuad);
    ColorTo(Tweening(), label, Color(1, 0, 0, 0.5f), 0.4f);
    EXPECT_FALSE(panel.ActiveInHierarchy()) << "the start hook waits for the first step";
    Frame(kStep);
    EXPECT_TRUE(panel.ActiveInHierarchy());
    Frame(kStep);
    EXPECT_NEAR(group.alpha, 0.5f, 0.01f);
    // Half the time is gone, and InQuad squares it: 0.5 * 0.5 = 0.25, so alpha has fallen from 1
    // to 0.75.
    EXPECT_NEAR(icon.color.a, 0.75f, 0.01f) << "a quarter of the way, eased in";
    EXPECT_FLOAT_EQ(icon.color.b, 0.6f) << "a fade leaves the colour";
    EXPECT_NEAR(label.color.g, 0.5f, 0.01f);
    for (int i = 0; i < 3; ++i) Frame(kStep);
    EXPECT_EQ(group.alpha, 1);
    EXPECT_EQ(icon.color.a, 0);
    EXPECT_EQ(label.color.r, 1);
    EXPECT_EQ(label.color.a, 0.5f);
}

TEST_F(UiTest, MovesAndScalesShowOnTheScreen) {
    auto& card = Box("Card", {0, 0}, {100, 50});
    auto& rect = *card.GetComponent<RectTransform>();
    struct Case {
        const char* what;
        std::function<void()> start;
        Vector2 centre;  ///< screen pixels at the end (the canvas is the 800 x 600 screen)
    };
    // Order matters, as each case starts where the last one ended. "local x" expects y = 350 only
    // because "anchored" left it there: 300 + 50, with y growing upwards.
    const Case cases[] = {
        {"anchored",
         [&] {
             MoveAnchored(Tweening(), rect, {100, 50}, 0.2f);
         },
         {500, 350}},
        {"local x", [&] { MoveLocalX(Tweening(), rect, -200, 0.2f); }, {200, 350}},
        {"local y", [&] { MoveLocalY(Tweening(), rect, -100, 0.2f); }, {200, 200}},
        {"local",
         [&] {
             MoveLocal(Tweening(), rect, {0, 0}, 0.2f);
         },
         {400, 300}},
        {"screen",
         [&] {
             MoveScreen(Tweening(), rect, {700, 100}, 0.2f);
         },
         {700, 100}},
    };
    for (const Case& c : cases) {
        c.start();
        for (int i = 0; i < 3; ++i) Frame(kStep);
        EXPECT_NEAR(rect.ScreenCenter().x, c.centre.x, 0.01f) << c.what;
        EXPECT_NEAR(rect.ScreenCenter().y, c.centre.y, 0.01f) << c.what;
    }

    // Scale grows the rectangle about its pivot, overshooting on the way with a back ease.
    Tweening().Scale(card.GetTransform(), {2, 2, 1}, 0.4f).SetEase(Ease::OutBack);
    // The peak has to be gathered frame by frame, since the final width is 200 with or without an
    // overshoot.
    float widest = 0;
    for (int i = 0; i < 5; ++i) {
        Frame(kStep);
        widest = std::max(widest, rect.ScreenBounds().width);
    }
    EXPECT_GT(widest, 200);
    EXPECT_NEAR(rect.ScreenBounds().width, 200, 0.01f);
    EXPECT_NEAR(rect.ScreenCenter().x, 700, 0.01f);
}

}  // namespace tween_test
