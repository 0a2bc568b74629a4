// The crosshair's spread and jitter, and the local player's weapon indicators: the reload ring,
// the clip gauge and the gun button.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_controls.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/crosshair.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/player_ui_manager.h"
#include "game/hud/weapon_indicators.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weapon_set.h"

namespace crosshair_indicators_test {

namespace {

namespace kit = engine::kit;
using engine::Vector2;

// --- crosshair ---------------------------------------------------------------------------------

class CrosshairTest : public enginetest::DeviceTest {
protected:
    // Initialised after the DeviceTest base and before the test body, so Make can hang its nodes
    // on this root.
    kit::UiScreen screen = kit::Screen("View");
    frontend::MainMenuManager* menu = nullptr;
    engine::MovementStick* stick = nullptr;
    engine::SceneObject* holder = nullptr;
    hud::CrosshairController* cross = nullptr;
    engine::Animator* normal = nullptr;
    engine::Animator* pulse = nullptr;
    weapons::raycastfire* shooter = nullptr;

    /// The HUD's stick, a shooter and a crosshair of `pieces` line pieces at (10 * (i + 1), 0).
    void Make(int pieces, bool withShooter = true) {
        menu = &engine::SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
        auto& play = engine::SceneObject::Create("Play").AddComponent<hud::InGamePlayUi>();
        // The menu leads to the play UI and that to the stick, the path to the stick for a
        // crosshair that is not given it directly. Both links are in place before the crosshair is
        // activated below.
        menu->inGamePlayui = &play;
        engine::RectTransform& stickRect = kit::Node(*screen.root, "Stick");
        stick = &stickRect.Object().AddComponent<engine::MovementStick>();
        play.movementJoystick = stick;
        // Created even when withShooter is false. The flag decides only whether the crosshair is
        // linked to it, so a test can fire a shooter the crosshair does not know.
        shooter = &engine::SceneObject::Create("Camera").AddComponent<weapons::raycastfire>();

        engine::RectTransform& root = kit::Node(*screen.root, "Crosshair");
        holder = &root.Object();
        // Kept inactive while the parts are added, so the controller wakes at SetActive(true)
        // below with its pieces, animators and shooter already set. Activating earlier would wake
        // it with these still empty.
        holder->SetActive(false);
        // The animator first: it takes its defaults back as it wakes, before the controller's flags.
        engine::RectTransform& n = kit::Node(root, "Normal");
        normal = &n.Object().AddComponent<engine::Animator>();
        // Both are Bool parameters, so they hold their value until code clears them and the tests
        // can read them after a frame. The second animator's fire parameter is a Trigger instead.
        normal->SetRuntimeController(Controller({"move", "fire"}, engine::AnimatorControllerParameterType::Bool));
        cross = &n.Object().AddComponent<hud::CrosshairController>();
        // Sits on the animator's own object, so a message sent to that object reaches it and is
        // passed on to the controller.
        n.Object().AddComponent<hud::CrosshairEventDispatcher>().crosshairController = cross;
        for (int i = 0; i < pieces; ++i) {
            engine::RectTransform& piece = kit::Node(n, "Piece" + std::to_string(i));
            piece.anchoredPosition = {10.f * static_cast<float>(i + 1), 0};
            cross->crossHairTransforms.emplace_back(&piece);
        }
        engine::RectTransform& f = kit::Node(root, "Fire");
        pulse = &f.Object().AddComponent<engine::Animator>();
        pulse->SetRuntimeController(Controller({"fire"}, engine::AnimatorControllerParameterType::Trigger));
        cross->normalCrosshairAnimator = normal;
        cross->fireCrosshairAnimator = pulse;
        if (withShooter) cross->fpsRaycastfire = shooter;
        holder->SetActive(true);
        Frame();
    }

    static std::shared_ptr<engine::AnimatorController> Controller(std::initializer_list<const char*> names,
                                                                  engine::AnimatorControllerParameterType type) {
        // One resting state and no transitions: the parameters exist to be set and read, and no
        // clip plays or sends events by itself.
        auto c = std::make_shared<engine::AnimatorController>();
        for (const char* n : names) c->AddParameter(n, type);
        c->AddLayer("Base").AddState("Rest");
        return c;
    }
    Vector2 At(int piece) const {
        return cross->crossHairTransforms[static_cast<std::size_t>(piece)]->anchoredPosition;
    }
};

TEST_F(CrosshairTest, AShotJittersTheFourPiecesOutwardOnceAFrameAndPulsesBoth) {
    Make(6);
    // The upper bound of the random step. The test checks the range and the symmetry, never an
    // exact distance.
    cross->randomizerValue = 2;
    shooter->OnFireEvent();
    shooter->OnFireEvent();  // two shots in one frame are one step
    Frame();
    // Each difference is taken so that outward is positive. A step of 1.5 would put the pieces at
    // (10, 1.5), (20, -1.5), (28.5, 0) and (41.5, 0), giving 1.5 four times: one random step is
    // shared by all four.
    const float up = At(0).y - 0, down = 0 - At(1).y, left = 30 - At(2).x, right = At(3).x - 40;
    EXPECT_GE(up, 0);
    EXPECT_LE(up, 2);
    EXPECT_NEAR(up, down, 1e-4f);
    EXPECT_NEAR(up, left, 1e-4f);
    EXPECT_NEAR(up, right, 1e-4f);
    EXPECT_EQ(At(0).x, 10);
    EXPECT_EQ(At(4), (Vector2{50, 0})) << "pieces from the fifth on stay";
    EXPECT_EQ(At(5), (Vector2{60, 0}));
    EXPECT_TRUE(normal->GetBool("fire"));
    // A frame without a shot must leave the pieces where the last step put them, which shows that
    // the shot was used up by the frame before.
    Frame();
    EXPECT_FLOAT_EQ(At(0).y, up) << "no shot, no step";

    // The test's controller has no fire clip to send this, so it is sent by hand. It is what
    // clears the Bool.
    normal->Object().SendMessage("FiringStopped");  // the fire clip's end, through the dispatcher
    EXPECT_FALSE(normal->GetBool("fire"));
}

TEST_F(CrosshairTest, TwoPiecesJitterUpAndDownAndNoJitterStillPulses) {
    Make(2);
    // A range of zero makes the step exactly 0, so the positions can be compared for equality
    // while the fire flag is still raised.
    cross->randomizerValue = 0;
    shooter->OnFireEvent();
    Frame();
    EXPECT_EQ(At(0), (Vector2{10, 0}));
    EXPECT_EQ(At(1), (Vector2{20, 0}));
    EXPECT_TRUE(normal->GetBool("fire"));
    // The fire flag is still set from the first shot, so from here only the positions tell whether
    // the second one worked. With two pieces there is no left and right pair, and x must not
    // change.
    cross->randomizerValue = 3;
    shooter->OnFireEvent();
    Frame();
    EXPECT_EQ(At(0).x, 10);
    EXPECT_EQ(At(1).x, 20);
    EXPECT_GE(At(0).y, 0);
    EXPECT_FLOAT_EQ(At(0).y, -At(1).y);
}

TEST_F(CrosshairTest, WithoutShootersNothingPulses) {
    Make(4, false);
    // The shooter does fire, but Make left it unlinked, so neither the flag nor the pieces may
    // react.
    shooter->OnFireEvent();
    Frame();
    EXPECT_FALSE(normal->GetBool("fire"));
    EXPECT_EQ(At(0), (Vector2{10, 0}));
}

TEST_F(CrosshairTest, TheSpreadFollowsTheStickAndCatchesUpWhenShownAgain) {
    Make(4);
    stick->onPressed();
    EXPECT_TRUE(normal->GetBool("move"));
    holder->SetActive(false);
    // Released and pressed again while hidden, so the stick's last state is pressed. The animator
    // returns to its defaults on waking, so the true flag below has to be set anew from the stick
    // and cannot be left over.
    stick->onReleased();
    stick->onPressed();
    holder->SetActive(true);
    EXPECT_TRUE(normal->GetBool("move")) << "pressed while hidden: spread at once";
    holder->SetActive(false);
    // The opposite case: the release came while hidden, and showing the crosshair must not bring
    // the old spread back.
    stick->onReleased();
    holder->SetActive(true);
    EXPECT_FALSE(normal->GetBool("move"));
    holder->SetActive(false);
    // Fired while hidden. The frame after showing gives a remembered shot the chance to play, and
    // none may.
    shooter->OnFireEvent();
    holder->SetActive(true);
    Frame();
    EXPECT_FALSE(normal->GetBool("fire")) << "a hidden crosshair does not follow the shots";
}

// --- indicators --------------------------------------------------------------------------------

class IndicatorsTest : public enginetest::DeviceTest {
protected:
    kit::UiScreen screen = kit::Screen("View");
    hud::PlayerUiManager* ui = nullptr;
    hud::ReloadingIndicatorUI* ring = nullptr;
    hud::GunClipIndicator* gauge = nullptr;
    engine::Canvas* ringCanvas = nullptr;
    engine::Canvas* gaugeCanvas = nullptr;
    engine::Image* fill = nullptr;
    engine::Transform* needle = nullptr;

    IndicatorsTest() {
        // The manager, the ring and the gauge share one object. The tests call the manager and
        // read the results on the canvases, the fill and the needle.
        engine::SceneObject& object = engine::SceneObject::Create("PlayerUi");
        ui = &object.AddComponent<hud::PlayerUiManager>();
        ring = &object.AddComponent<hud::ReloadingIndicatorUI>();
        gauge = &object.AddComponent<hud::GunClipIndicator>();
        engine::RectTransform& r = kit::Node(*screen.root, "Ring");
        ringCanvas = &r.Object().AddComponent<engine::Canvas>();
        fill = &kit::AddImage(r.Object(), nullptr, engine::Color::White());
        engine::RectTransform& g = kit::Node(*screen.root, "Gauge");
        gaugeCanvas = &g.Object().AddComponent<engine::Canvas>();
        needle = &kit::Node(g, "Needle").GetTransform();
        ring->canvas = ringCanvas;
        ring->reloadFillImage = fill;
        gauge->canvas = gaugeCanvas;
        // The needle is the gauge's only turning part, so Turn can read the whole gauge from it.
        gauge->transformsToRotate.emplace_back(needle);
        // Both canvases start disabled, so one found enabled later was switched on by the
        // indicators.
        ringCanvas->SetEnabled(false);
        gaugeCanvas->SetEnabled(false);
        ui->reloadIndicatorUi = ring;
        ui->gunClipIndicator = gauge;
        // The links run both ways: the manager holds its indicators and each of them holds the
        // manager.
        ring->playerUiManager = ui;
        gauge->playerUiManager = ui;
        Frame();
    }
    float Turn() const {
        float z = needle->LocalEulerAngles().z;
        // Maps the angle to between -180 and 180, so a needle a hair below zero reads as -0.1 and
        // not 359.9, and the comparisons with 0 hold.
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(IndicatorsTest, TheRingFillsOverTheReloadTimeAndHidesWhenFull) {
    ui->OnWeaponChanged(30, 30, weapons::WeaponType::Range);
    ui->StartReloading(2);
    EXPECT_TRUE(ringCanvas->Enabled());
    // Sixty frames are 1 s of the 2 s reload, so half the ring is filled.
    for (int i = 0; i < 60; ++i) Frame(1.f / 60);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.02f);
    ui->StartReloading(2);  // a second reload starts over; only one fill runs
    Frame(1.f / 60);
    // One frame of the new reload fills under 0.01. Had the first fill carried on, the amount
    // would be above 0.5.
    EXPECT_LT(fill->fillAmount, 0.05f);
    // With the frame above this makes 119 of the 120 frames, so the ring must still show. Two more
    // follow instead of one, which leaves room for rounding in the summed frame times.
    for (int i = 0; i < 118; ++i) Frame(1.f / 60);
    EXPECT_TRUE(ringCanvas->Enabled());
    Frame(1.f / 60);
    Frame(1.f / 60);
    EXPECT_FALSE(ringCanvas->Enabled()) << "full after 2 s: gone in that frame";
}

TEST_F(IndicatorsTest, DeathHidesTheRingForGood) {
    ui->OnWeaponChanged(30, 30, weapons::WeaponType::Range);
    ui->StartReloading(1);
    // About 0.3 s into a reload of 1 s, so a fill is running when the player dies.
    for (int i = 0; i < 18; ++i) Frame(1.f / 60);
    ui->OnLocalPlayerDied();
    EXPECT_FALSE(ringCanvas->Enabled());
    // Runs past the moment the reload would have ended, so neither the rest of the fill nor its
    // end can bring the ring back.
    for (int i = 0; i < 60; ++i) Frame(1.f / 60);
    EXPECT_FALSE(ringCanvas->Enabled());
}

TEST_F(IndicatorsTest, TheGaugeTurnsAShotAtATimeAndHidesWhenTheClipIsEmpty) {
    ui->OnWeaponChanged(20, 20, weapons::WeaponType::Range);
    EXPECT_FALSE(gaugeCanvas->Enabled()) << "hidden until a shot";
    // A whole clip turns the needle 40 degrees, so each of 20 rounds is worth 2. The loop stops at
    // the nineteenth shot, at 38 degrees, because the last one hides the gauge. Each frame of 0.1
    // s is far shorter than the 2 s after which an idle gauge hides.
    for (int shot = 1; shot < 20; ++shot) {
        ui->FireEvent();
        Frame(0.1f);
        ASSERT_TRUE(gaugeCanvas->Enabled()) << "shot " << shot;
        EXPECT_NEAR(Turn(), 2.f * static_cast<float>(shot), 0.01f);
    }
    ui->FireEvent();
    EXPECT_FALSE(gaugeCanvas->Enabled()) << "the twentieth shot empties the clip";
    // No frame runs before the next check, so the needle goes back at once and not over the
    // reload. Turning it back must not show the gauge.
    ui->StartReloading(1);
    EXPECT_NEAR(Turn(), 0, 0.01f) << "a reload turns it back";
    EXPECT_FALSE(gaugeCanvas->Enabled());
}

TEST_F(IndicatorsTest, AChangeToAPartEmptyClipTurnsTheGaugeBeforeTheNextShot) {
    // The clip size comes first, then the rounds left: 30 - 12 = 18 are spent, and 18 * 40 / 30 =
    // 24 degrees.
    ui->OnWeaponChanged(30, 12, weapons::WeaponType::Range);
    EXPECT_NEAR(Turn(), 24, 0.01f);
    ui->FireEvent();
    EXPECT_TRUE(gaugeCanvas->Enabled());
    EXPECT_NEAR(Turn(), 24 + 40.f / 30, 0.01f);
    // 114 frames are 1.9 s and the 12 below bring it to 2.1 s, on either side of the 2 s limit.
    for (int i = 0; i < 114; ++i) Frame(1.f / 60);
    EXPECT_TRUE(gaugeCanvas->Enabled());
    for (int i = 0; i < 12; ++i) Frame(1.f / 60);
    EXPECT_FALSE(gaugeCanvas->Enabled()) << "2 s without a shot";
}

TEST_F(IndicatorsTest, AMeleeWeaponHidesTheGaugeAndItsSwingsNeverShowIt) {
    ui->OnWeaponChanged(30, 30, weapons::WeaponType::Range);
    ui->FireEvent();
    EXPECT_TRUE(gaugeCanvas->Enabled());
    // The weapon type is given only here. The later FireEvent and StartReloading carry none, so
    // the indicators depend on the type from the last change.
    ui->OnWeaponChanged(1, 1, weapons::WeaponType::Melee);
    EXPECT_FALSE(gaugeCanvas->Enabled());
    ui->FireEvent();
    EXPECT_FALSE(gaugeCanvas->Enabled());
    ui->StartReloading(1);
    EXPECT_FALSE(ringCanvas->Enabled()) << "no ring for a knife either";
}

TEST_F(IndicatorsTest, TheGunButtonSwitchesOnlyWhileAllowedAndShowsTheAmmunition) {
    auto& status = engine::SceneObject::Create("GunStatus").AddComponent<hud::GunStatusShower>();
    status.currentGunAmmoText = &kit::Label(*screen.root, "", 20, engine::Color::White());
    int requests = 0;
    // Counts the requests and ignores the weapon name that comes with them.
    weapons::WeaponSetManager::Instance().weaponChangeRequest.Add([&](const std::string&) { ++requests; });
    status.SwitchWeaponAbilityChanged(false);
    status.GunStatusClicked();
    EXPECT_EQ(requests, 0);
    // Allowing the switch again sends nothing by itself, and the refused click is not kept: the
    // one click below makes the total exactly 1.
    status.SwitchWeaponAbilityChanged(true);
    status.GunStatusClicked();
    EXPECT_EQ(requests, 1);
    status.SetCurrentGunAmmoText("12/48");
    EXPECT_EQ(status.currentGunAmmoText->text, "12/48");
}

}  // namespace

}  // namespace crosshair_indicators_test
