// What the menu's screens show as they are used: the weapon on its stand turning by itself, the
// character on the customise screen turned by a drag and coasting to a stop, and a dashboard
// button that is not left lit once the page it opened is closed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/scene/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/economy/player_customization.h"
#include "game/economy/weapon_shop.h"
#include "game/frontend/main_menu_manager.h"
#include "match_fixture.h"
#include "menu_fixture.h"

namespace play::menu_screens_test {
namespace {

// Measures what moves or lights up on the menu's screens by reading angles and button states
// between timed waits. Each test opens the dashboard, taps through to a screen and compares
// readings taken before and after. Angles are compared through Turned, because a raw yaw jumps
// where the circle closes. The readers open their own DeviceScope, so they can be called between
// runs of the device.
void OpenDashboard(MatchRun& run) {
    SkipFirstRunTour(run.driver);
    {
        engine::DeviceScope scope(run.driver.Current());
        OpenMenu(run.driver.Current());
    }
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("WeaponsButton"); }, 30)) << "the dashboard shows";
    run.Run("wait 1");
}

/// Degrees from `from` to `to` about the vertical, in -180..180.
float Turned(float from, float to) {
    // The remainder lies between -360 and 360, so one correction is enough. From 350 to 20 it is
    // -330, and adding 360 gives a turn of 30.
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

float StandYaw(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    return frontend::MainMenuManager::Instance.Get()->gunSelectScript->gunStand->EulerAngles().y;
}

// The object is used without a null check, so call this only once the customise screen is open.
float CharacterYaw(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    return engine::FindObject("MenuCharacter")->GetTransform().EulerAngles().y;
}

TEST(MenuScreens, TheWeaponOnTheStandTurnsByItself) {
    MatchRun run;
    OpenDashboard(run);
    if (HasFatalFailure()) return;
    run.Run("tap WeaponsButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("NextGun"); }, 10)) << "the weapon screen";
    run.Run("wait 1");
    // 30 degrees a second with no key held, one way round.
    const float first = StandYaw(run);
    run.Run("wait 1");
    const float second = StandYaw(run);
    run.Run("wait 1");
    const float third = StandYaw(run);
    // Either direction passes here. The next check keeps the sign, so a stand that swung 30 one
    // way and 30 back would differ by 60 and fail.
    EXPECT_NEAR(std::abs(Turned(first, second)), 30, 3);
    EXPECT_NEAR(Turned(first, second), Turned(second, third), 1) << "steadily";
}

TEST(MenuScreens, TheCharacterTurnsWithADragAndCoastsToAStop) {
    MatchRun run;
    OpenDashboard(run);
    if (HasFatalFailure()) return;
    run.Run("tap CustomiseButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("HeadTab"); }, 10)) << "the customise screen";
    // Lets the screen settle first, since this reading is the baseline for the whole drag.
    run.Run("wait 1.5");
    const float atRest = CharacterYaw(run);
    run.Run("wait 1");
    EXPECT_NEAR(Turned(atRest, CharacterYaw(run)), 0, 0.01f) << "untouched, he stands still";

    // A drag to the right across the pad in front of him, with the mouse.
    engine::Vector2 at;
    {
        engine::DeviceScope scope(run.driver.Current());
        economy::PlayerCustomization* screen = frontend::MainMenuManager::Instance.Get()->playerCustomization.Get();
        ASSERT_TRUE(screen && screen->halfTouchPad && screen->halfTouchPad->ActiveInHierarchy());
        at = screen->halfTouchPad->GetComponent<engine::RectTransform>()->ScreenCenter();
    }
    // Position is absolute while delta is the movement since the last event, so a caller must keep
    // the two in step. A press or release leaves the delta at zero.
    auto mouse = [&](engine::InputEvent::Kind kind, engine::Vector2 where, engine::Vector2 delta = {}) {
        engine::DeviceScope scope(run.driver.Current());
        engine::InputEvent e;
        e.kind = kind;
        e.key = "MouseLeft";
        e.position = where;
        e.delta = delta;
        engine::Input::Push(e);
    };
    // The pointer is brought over the pad before the button goes down, so that the press starts
    // there.
    mouse(engine::InputEvent::MouseMove, at);
    mouse(engine::InputEvent::MouseDown, at);
    run.Run("wait 0.02");
    constexpr float kStep = 6;
    // Twenty moves of 6 carry the pointer 120 to the right of the pad's centre. The short wait
    // after each one spreads the drag over time, where a single jump would not resemble a finger
    // or a hand.
    for (int i = 1; i <= 20; ++i) {
        mouse(engine::InputEvent::MouseMove, at + engine::Vector2{kStep * static_cast<float>(i), 0}, {kStep, 0});
        run.Run("wait 0.02");
    }
    // Read before the button is released, so that the turn of the drag is kept apart from the
    // coasting after it.
    const float atRelease = CharacterYaw(run);
    mouse(engine::InputEvent::MouseUp, at + engine::Vector2{20 * kStep, 0});
    // A drag to the right lowers the yaw, hence the negative bound. Turned cannot tell a turn past
    // 180 from a shorter one the other way, so the drag must stay below that.
    EXPECT_LT(Turned(atRest, atRelease), -10) << "a drag to the right turns him the same way as the weapon";

    // Let go, he turns on a little and stops.
    run.Run("wait 0.1");
    const float coasting = CharacterYaw(run);
    // Still negative, so he goes on in the direction of the drag and does not spring back.
    EXPECT_LT(Turned(atRelease, coasting), -0.05f) << "he coasts on";
    run.Run("wait 1");
    // Taken about 1.1 seconds after the release. The coasting must be over by then, as the reading
    // a second later may differ by no more than 0.05.
    const float stopped = CharacterYaw(run);
    run.Run("wait 1");
    EXPECT_NEAR(Turned(stopped, CharacterYaw(run)), 0, 0.05f) << "and stops";
}

TEST(MenuScreens, ADashboardButtonIsNotLitOnceItsPageCloses) {
    MatchRun run;
    OpenDashboard(run);
    if (HasFatalFailure()) return;
    // A missing button reads as Disabled, so the comparisons with Normal fail instead of following
    // a null pointer.
    auto state = [&] {
        engine::DeviceScope scope(run.driver.Current());
        engine::SceneObject* button = engine::FindObject("WeaponsButton");
        return button ? button->GetComponent<engine::Button>()->CurrentState() : engine::Selectable::State::Disabled;
    };
    // Checked before the tap too, so that a button lit from the start is not blamed on the page.
    EXPECT_EQ(state(), engine::Selectable::State::Normal);
    run.Run("tap WeaponsButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("BackButton"); }, 10)) << "the weapon screen";
    run.Run("wait 1");
    run.Run("tap BackButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("WeaponsButton"); }, 10)) << "back on the dashboard";
    run.Run("wait 1");
    EXPECT_EQ(state(), engine::Selectable::State::Normal) << "the pointer is on the back button's place, not on it";
}

}  // namespace
}  // namespace play::menu_screens_test
