// The tutorial match's logic on a small arena: four bot avatars as the enemies, the step counter,
// the aiming lessons, the trigger zones, the arrow, the scripted shot, the intro flight and the
// pointer markers.

#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/bots/tutorial.h"
#include "game/bots/tutorial_markers.h"
#include "game/player/hub_fixture.h"

namespace tutorial_test {

using namespace hubtest;

namespace {

// The fixture wires everything while the tutorial's root is still inactive, then activates it and
// steps the frames the start-up needs. The tests after it start from a counter of 0, with four
// living enemies and all panels and arrows hidden.
class TutorialTest : public HubTest {
protected:
    TutorialTest() {
        // Set before the manager exists. A value of 1 would mark the tutorial as done, and then no
        // step would run.
        device_.Prefs().SetInt("Tutorial", 0);
        auto& root = engine::SceneObject::Create("Tutorial");
        root.SetActive(false);
        manager = &root.AddComponent<bots::TutorialManager>();
        tutorial = &root.AddComponent<bots::TutorialGamePlay>();
        manager->tutorialGamePlay = tutorial;
        // Eleven panels, indexed 0 to 10. Each starts hidden, so a panel found active was shown by
        // the tutorial.
        for (int i = 0; i < 11; ++i) {
            auto& panel = engine::SceneObject::Create("Step" + std::to_string(i));
            panel.SetActive(false);
            tutorial->tutorialSteps.emplace_back(&panel.AddComponent<engine::CanvasGroup>());
        }
        auto arrow = [](const char* name) {
            auto& o = engine::SceneObject::Create(name);
            o.SetActive(false);
            return &o.AddComponent<engine::RectTransform>();
        };
        tutorial->targetPlayerArrow = arrow("Arrow");
        tutorial->targetPlayerOffScreenArrowLeft = arrow("Left");
        tutorial->targetPlayerOffScreenArrowRight = arrow("Right");
        for (int i = 0; i < 4; ++i) {
            // Index and enemy number differ by one: enemies[0] is "enemy 1" in the test names and
            // messages.
            enemies.push_back(MakeAvatar(Kind::Bot, i + 1));
            tutorial->targetPlayer.emplace_back(enemies.back().hub);
        }
        // Listed before the start-up runs: it binds their deaths as it would those it makes.
        root.SetActive(true);
        // Activation comes first, then 0.2 s of frames, and only then the end of the freeze time.
        // An avatar made later in a test has to go through the same sequence.
        Run(0.2f);
        for (Avatar& a : enemies) a.hub->OnFreezeTimePassed();
    }

    int Step() const { return manager->tutorialStepNumber; }
    // Takes the panel's zero-based index, not the step number: step 1 shows panel 0.
    bool Shown(int panel) const { return tutorial->tutorialSteps[panel]->Object().ActiveSelf(); }
    bool ArrowShown() const { return tutorial->targetPlayerArrow->Object().ActiveSelf(); }

    /// A tutorial enemy's health: half the remote maximum, what one scripted hit takes.
    static constexpr float kEnemyHealth = 100;

    bots::TutorialManager* manager = nullptr;
    bots::TutorialGamePlay* tutorial = nullptr;
    // Same order as targetPlayer, so a hub damaged through this list is the one the tutorial
    // watches at that index.
    std::vector<Avatar> enemies;
};

TEST_F(TutorialTest, EveryStepCallRaisesTheCounterUnlessTheTutorialIsDone) {
    tutorial->TutorialSwitchCash(0);
    tutorial->TutorialSwitchCash(13);
    EXPECT_EQ(Step(), 2) << "numbers outside 1..12 run nothing but still count";
    tutorial->TutorialSwitchCash(1);
    // The panel is checked only after 0.6 s of frames, not straight after the call.
    Run(0.6f);
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(enemies[1].hub->gameethaydamagenailevanu) << "enemy 2 is spared while enemy 1 is the target";

    // The preference changes while the match is running, so this also shows that it is read on
    // each step call and not just at start-up. The counter was 3 after calls 0, 13 and 1, and has
    // to stay there.
    device_.Prefs().SetInt("Tutorial", 1);
    tutorial->TutorialSwitchCash(2);
    EXPECT_EQ(Step(), 3);
    EXPECT_FALSE(tutorial->once) << "no step runs once the tutorial is done";
}

TEST_F(TutorialTest, AimingRunsItsStepOnlyAtItsCounterAndForItsEnemy) {
    struct Case {
        const char* name;
        int counter;
        int enemy;
        int after;  ///< the counter after the aim
    };
    // Only two pairs advance: enemy 1 at counter 1 goes to 2, and enemy 2 at counter 3 goes to 4.
    // The other rows pair an enemy with the wrong counter and must leave it as it was.
    const Case cases[] = {
        {"enemy 1 at step 1", 1, 0, 2}, {"enemy 2 at step 1", 1, 1, 1}, {"enemy 1 at step 2", 2, 0, 2},
        {"enemy 2 at step 3", 3, 1, 4}, {"enemy 2 at step 2", 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one tutorial, so the flags and the counter are put back each time.
        // Otherwise a case that ran its step would decide the outcome of the next.
        tutorial->once = false;
        tutorial->once1 = true;
        manager->tutorialStepNumber = c.counter;
        // The arrow starts hidden, so it is switched on first. Without this the check below would
        // pass even if aiming never touched it. No frame runs in between, because the end of the
        // frame may show it again.
        tutorial->targetPlayerArrow->Object().SetActive(true);
        manager->PlayerAimCallback(*enemies[c.enemy].hub);
        EXPECT_EQ(Step(), c.after);
        EXPECT_FALSE(ArrowShown()) << "hidden until the frame's end in every case";
    }
}

TEST_F(TutorialTest, AZoneEnteredTwiceRunsItsStepTwiceAndOnlyThePlayerCounts) {
    auto& zoneObject = engine::SceneObject::Create("Zone6");
    auto& zone = zoneObject.AddComponent<bots::TutorialColliders>();
    zone.numbers = 6;
    auto& walker = engine::SceneObject::Create("Walker");
    auto& body = walker.AddComponent<engine::BoxCollider>();
    // The handler is called directly, so the outcome depends on the tag alone and not on the
    // physics step or on where the objects stand.
    zone.OnTriggerEnter(body);
    EXPECT_EQ(Step(), 0) << "untagged";
    walker.SetTag("Player");
    zone.OnTriggerEnter(body);
    zone.OnTriggerEnter(body);
    // Two entries by the same body give 0 + 2. The zone keeps no memory of having fired.
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(tutorial->step6);
}

TEST_F(TutorialTest, EnemyTwoTakesDamageOnlyAfterEnemyOneDied) {
    tutorial->TutorialSwitchCash(1);
    // Step 1 brought the counter to 1 and this aim brings it to 2, which is why enemy 1's death
    // below has to end at 3.
    manager->PlayerAimCallback(*enemies[0].hub);
    const float before = enemies[1].health->_health;
    // The same hit of 100 is repeated after enemy 1's death. Since only that death lies between
    // them, the difference in health comes from enemy 2's protection being lifted.
    enemies[1].hub->Damage(Hit(100));
    EXPECT_FLOAT_EQ(enemies[1].health->_health, before);

    enemies[0].hub->Damage(Hit(10000));
    Run(0.1f);
    EXPECT_EQ(Step(), 3) << "enemy 1's death ran step 3";
    EXPECT_FALSE(tutorial->temp) << "the arrow is cleared";
    enemies[1].hub->Damage(Hit(100));
    EXPECT_LT(enemies[1].health->_health, before);
}

TEST_F(TutorialTest, TheScriptedShotKillsEnemyThreeOnceWhateverTheFrameLength) {
    // The lengths run from a smooth frame to one of 0.6 s, so waits inside the shot end on, just
    // after or well past a frame boundary. Neither a skipped hit nor a second one may result.
    for (float frame : {1.f / 60, 0.05f, 0.07f, 0.1f, 0.25f, 0.6f}) {
        SCOPED_TRACE(frame);
        // Each length needs a living victim, so a new avatar is made and put in enemy 3's slot in
        // place of the one that died in the round before.
        Avatar victim = MakeAvatar(Kind::Bot, 3);
        Run(0.2f);
        victim.hub->OnFreezeTimePassed();
        victim.health->_health = kEnemyHealth;
        tutorial->targetPlayer[2] = victim.hub;
        int deaths = 0;
        victim.hub->playerDied.Add([&deaths] { ++deaths; });
        engine::Timing::Run(tutorial->FireFromLastPlayer());
        // Even at the shortest frame, 80 frames cover about 1.33 s, and the whole shot has to fit
        // in that. At 0.6 s they cover 48 s, leaving plenty of time for an unwanted second death.
        for (int i = 0; i < 80; ++i) Frame(frame);
        EXPECT_EQ(deaths, 1);
    }
}

TEST_F(TutorialTest, TheLastDeathEndsTheMatchTwoSecondsLater) {
    // Starting from 11, the call for step 10 brings the counter to 12. Enemy 3's death then has to
    // leave it there.
    manager->tutorialStepNumber = 11;
    tutorial->TutorialSwitchCash(10);
    enemies[2].hub->Damage(Hit(10000));
    Run(0.1f);
    EXPECT_EQ(tutorial->temp.Get(), &enemies[3].hub->GetTransform()) << "enemy 3's death points at enemy 4";
    EXPECT_EQ(Step(), 12) << "without a step of its own";
    enemies[3].hub->Damage(Hit(10000));
    // The checks bracket the delay: at 1.9 s nothing has happened, and at 2.1 s the closing step
    // has raised the counter from 12 to 13.
    Run(1.9f);
    EXPECT_EQ(Step(), 12);
    Run(0.2f);
    EXPECT_EQ(Step(), 13) << "step 12 ran";
    EXPECT_FALSE(tutorial->Object().ActiveSelf()) << "the end hides the tutorial";
}

TEST_F(TutorialTest, EdgeArrowsShowForTargetsBehindOrBeyondTheScreenThird) {
    Avatar me = MakeAvatar(Kind::OfflinePlayer, 0);
    tutorial->_playerManager = me.hub;
    tutorial->screenWidth = 400;
    struct Case {
        const char* name;
        engine::Vector3 at;
        bool arrow, left, right;
    };
    // Both targets behind sit 3 units to one side, and the sign of x picks the edge arrow. Exactly
    // one arrow is expected per row.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, true, false, false},
        {"behind on the left", {-3, 0, -10}, false, true, false},
        {"behind on the right", {3, 0, -10}, false, false, true},
    };
    auto& target = engine::SceneObject::Create("Target");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.GetTransform().SetPosition(c.at);
        // The call names the target and the frame after it settles which arrow is visible, so the
        // checks have to follow the frame.
        tutorial->GetArrowPositionPoint(target.GetTransform());
        Frame();
        EXPECT_EQ(ArrowShown(), c.arrow);
        EXPECT_EQ(tutorial->targetPlayerOffScreenArrowLeft->Object().ActiveSelf(), c.left);
        EXPECT_EQ(tutorial->targetPlayerOffScreenArrowRight->Object().ActiveSelf(), c.right);
    }
    // An aim that runs no step hides the arrow until the frame's end, which shows it again.
    target.GetTransform().SetPosition({0, 0, 10});
    tutorial->GetArrowPositionPoint(target.GetTransform());
    // The counter is still 0 here, so aiming at enemy 2 matches no lesson. That leaves only the
    // hiding, and the refresh after it, to observe.
    manager->PlayerAimCallback(*enemies[1].hub);
    EXPECT_FALSE(ArrowShown());
    Frame();
    EXPECT_TRUE(ArrowShown()) << "the end-of-frame refresh";

    // Straight ahead but beyond a third of the screen: neither edge arrow at an angle of 0.
    tutorial->screenWidth = -1;
    // With a negative width even a target in the centre counts as beyond the third, which gives
    // the case of an angle of 0 without moving anything.
    Frame();
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(tutorial->targetPlayerOffScreenArrowLeft->Object().ActiveSelf());
    EXPECT_FALSE(tutorial->targetPlayerOffScreenArrowRight->Object().ActiveSelf());
}

TEST_F(TutorialTest, PickingTheGunTwiceTakesItOnce) {
    auto& menu = engine::SceneObject::Create("PickupMenu");
    tutorial->gunPickupMenu = &menu;
    int taken = 0;
    tutorial->WeaponPickupCollision(true, "Bot", "AKM", [&taken] { ++taken; });
    EXPECT_TRUE(menu.ActiveSelf());
    tutorial->PickupGun();
    // The second press must neither call the pickup callback again nor count another step.
    tutorial->PickupGun();
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(Step(), 1) << "step 8 once";
    EXPECT_FALSE(menu.ActiveSelf());
}

TEST_F(TutorialTest, TheIntroFlightLandsOnALongFrameAndEndsTheIntro) {
    Run(1);  // past the start-up, which would start a flight of its own
    auto& cameraObject = engine::SceneObject::Create("IntroCamera");
    cameraObject.GetTransform().SetPositionAndRotation({1, 20, 2}, engine::Quaternion::Euler(30, 0, 0));
    auto& camera = cameraObject.AddComponent<bots::TutorialCinematicCamera>();
    tutorial->cinematicCamera = &camera;
    camera.smoother = 0.1f;
    camera.StartMethod();
    // 0.2 s over a smoother of 0.1 would give a factor of 2 and overshoot the landing point.
    // Clamped to 1, it lands in this one frame at a height of 5 with a yaw of 23 degrees, while x
    // stays at 1.
    Frame(0.2f);  // longer than the smoother: the factor is clamped
    const engine::Vector3 p = cameraObject.GetTransform().Position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    EXPECT_NEAR(cameraObject.GetTransform().EulerAngles().y, 23, 1e-2);
    // With the first frame this makes 14 frames of 0.2 s, or 2.8 s. The camera has long landed,
    // yet the intro lasts its full 3 s. Seven more frames reach 4.2 s.
    for (int i = 0; i < 13; ++i) Frame(0.2f);
    EXPECT_TRUE(tutorial->cinematicCamera) << "still flying at 2.8 s of its 3";
    for (int i = 0; i < 7; ++i) Frame(0.2f);
    EXPECT_FALSE(tutorial->cinematicCamera) << "the intro's end removed the camera";
}

// ---- markers ----

class TutorialMarkerTest : public enginetest::DeviceTest {
protected:
    engine::Image& Dot(const std::string& name) {
        return engine::SceneObject::Create(name).AddComponent<engine::Image>();
    }
    // The small margin absorbs rounding in the summed steps, so 0.2 s at 0.05 gives exactly 4
    // frames and not a fifth.
    void Run(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) Frame(step);
    }
};

TEST_F(TutorialMarkerTest, HidingADotArrowBeforeItsDelayedStartCancelsIt) {
    auto& marker = engine::SceneObject::Create("Dots");
    marker.SetActive(false);
    auto& dots = marker.AddComponent<bots::TutorialDotArrowAnimation>();
    for (int i = 0; i < 3; ++i) dots.image[i] = &Dot("Dot" + std::to_string(i));
    dots.animationDelay = 1;
    dots.animationSpeed = 0.2f;
    dots.loopDelay = 0.2f;
    dots.scale = 2;
    marker.SetActive(true);
    Run(0.5f);
    marker.SetActive(false);
    bool changed = false;
    // 40 frames are 2 s, well past the moment when the start, due 0.5 s after the hiding, would
    // have come. Every frame is checked because a dot could grow and shrink back before the end.
    for (int frame = 0; frame < 40; ++frame) {
        Frame(0.05f);
        for (int i = 0; i < 3; ++i) changed = changed || dots.image[i]->GetTransform().LocalScale().x != 1;
    }
    EXPECT_FALSE(changed) << "the delayed start was cancelled";

    marker.SetActive(true);
    // Counted right after the show, so the pending delayed start is included. When the delay ends
    // the animation takes its place and the total stays the same; a leftover from the first show
    // would raise it.
    const int before = device_.Sequences().Count();
    Run(1.05f);
    EXPECT_EQ(device_.Sequences().Count(), before) << "one sequence replaces the delayed start";
    EXPECT_EQ(dots.image[2]->GetTransform().LocalScale().x, 2) << "the third dot is large first";
    engine::Destroy(marker);
    Run(2);  // no fault from a sequence of a destroyed marker
}

TEST_F(TutorialMarkerTest, HidingACircleInItsLoopDelayLeavesOneCycleAfterTheNextShow) {
    auto& marker = engine::SceneObject::Create("Circle");
    marker.SetActive(false);
    auto& circle = marker.AddComponent<bots::TutorialCircleAnimation>();
    circle.image = &Dot("Ring");
    circle.animationDelay = 0;
    circle.animationSpeed = 0.2f;
    circle.alphaSpeed = 0.2f;
    circle.loopDelay = 1;
    circle.scale = 3;
    marker.SetActive(true);
    // Three phases of 0.2 s end at 0.6 s, so 0.7 s is 0.1 s into the 1 s loop delay. Nothing is
    // moving then, and the only thing to cancel is the wait.
    Run(0.7f);  // swell, fade out, fade in: now in the loop delay
    marker.SetActive(false);
    bool tweened = false;
    for (int frame = 0; frame < 40; ++frame) {
        Frame(0.05f);
        tweened = tweened || engine::Tweening().IsTweening(*circle.image);
    }
    EXPECT_FALSE(tweened) << "the loop delay was cancelled";
    marker.SetActive(true);
    Run(0.1f);
    // If the old loop had survived the hiding, its cycle would run beside the new one and the
    // count would be 2.
    EXPECT_EQ(engine::Tweening().Count(), 1) << "one cycle";
    engine::Destroy(marker);
    Run(2);
}

TEST_F(TutorialMarkerTest, HidingAnArrowBeforeItsStartLeavesItAtTheStartingPosition) {
    auto& marker = engine::SceneObject::Create("ArrowMarker");
    marker.SetActive(false);
    auto& arrow = marker.AddComponent<bots::TutorialArrowAnimation>();
    arrow.image = &Dot("Arrow");
    arrow.animationDelay = 0.5f;
    arrow.animationSpeed = 0.3f;
    arrow.startingPosition = {0, 0, 0};
    arrow.destinationPosition = {0, 40, 0};
    marker.SetActive(true);
    // Hidden 0.2 s into a delay of 0.5 s. The further second would be enough for the whole move if
    // the start were still pending.
    Run(0.2f);
    marker.SetActive(false);
    Run(1);
    EXPECT_EQ(engine::RectOf(arrow.image->Object()).LocalPosition().y, 0);
    marker.SetActive(true);
    // The delay counts afresh from the second show, so 0.65 s is 0.15 s into the 0.3 s move and
    // the arrow has left its starting point.
    Run(0.65f);
    EXPECT_GT(engine::RectOf(arrow.image->Object()).LocalPosition().y, 0) << "moves its rectangle after the delay";
}

}  // namespace

}  // namespace tutorial_test
