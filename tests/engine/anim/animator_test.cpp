/*
 * Drives an Animator through frames of known length and checks which state each layer is in, how
 * far it has run and how the arm is posed. Many tests play the controller from Trooper on the rig
 * from MakeArm, some after changing its states; others build a small controller of their own.
 * Parameters are set between frames or from a component's Update and acted on when the layers are
 * stepped. The two tests that compare frame rates step fresh devices instead of the fixture's, so
 * each count starts from nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim_helpers.h"
#include "engine/anim/animator.h"
#include "engine/fixture.h"

namespace animator_test {

using namespace engine;
using animtest::ArmYaw;
using animtest::EventCounter;
using enginetest::DeviceTest;
using PT = AnimatorControllerParameterType;
using CM = AnimatorConditionMode;

namespace {
/// A trooper: "Base" walks; "ChestLayer" idles, fires on the "Fire" trigger, and goes back to
/// idle at the end of the 0.3 s fire clip, which shoots at its start.
std::shared_ptr<AnimatorController> Trooper() {
    // Each call builds new states and clips, so a test may change what it gets without touching
    // another test's controller.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Fire", PT::Trigger);
    c->AddParameter("Speed", PT::Float);
    c->AddParameter("Grounded", PT::Bool);
    auto& base = c->AddLayer("Base");
    base.AddState("walk", animtest::Turn("walk", 1, 10, WrapMode::Loop));
    auto& chest = c->AddLayer("ChestLayer");
    // The walk on the base layer turns the same bone, but for the masked arm the chest layer wins.
    // ArmYaw therefore reads the chest's clip: idle holds 0 and fire turns 100 degrees a second.
    chest.avatarMask = {"Arm"};
    auto& idle = chest.AddState("trooperIdle", animtest::Turn("idle", 1, 0, WrapMode::Loop));
    auto fireClip = animtest::Turn("fire", 0.3f, 30);
    fireClip->AddEvent(0, "Shoot");
    auto& fire = chest.AddState("trooperFire", fireClip);
    idle.AddTransition(fire).AddCondition(CM::If, 0, "Fire");
    // Exit time is in clip lengths, so 1 is the end of the fire clip. With no duration set the
    // change is a cut; tests that want a blend set one on this transition.
    fire.AddTransition(idle).SetExitTime(1);
    return c;
}

/// Sets the trigger from Update, as the gun script does.
class Trigger : public Behaviour {
public:
    Ref<Animator> animator;
    bool pull = false;
    // One pull gives one SetTrigger, as the flag is cleared on every update. Update runs before
    // the animator is stepped, which is why the new state already shows at the end of the same
    // frame.
    void Update() override {
        if (pull) animator->SetTrigger("Fire");
        pull = false;
    }
};

/// Counts state exits, as the landing state's hook does.
class ExitCounter : public StateMachineBehaviour {
public:
    int enters = 0, exits = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++enters; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++exits; }
};

// A state has two hashes: fullPathHash is made from "Layer.state" and shortNameHash from the bare
// state name, so the string passed here must fit the field it is compared with.
int Hash(const char* s) { return Animator::StringToHash(s); }
}  // namespace

TEST_F(DeviceTest, FireTriggerShowsAsTheCurrentStateByTheNextFrame) {
    auto& rig = animtest::MakeArm();
    auto& animator = rig.AddComponent<Animator>();
    animator.SetRuntimeController(Trooper());
    auto& gun = rig.AddComponent<Trigger>();
    gun.animator = animator;
    Frame();
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(1).fullPathHash, Hash("ChestLayer.trooperIdle"));

    gun.pull = true;
    Frame();
    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(1);
    EXPECT_EQ(info.fullPathHash, Hash("ChestLayer.trooperFire"));
    EXPECT_EQ(info.shortNameHash, Hash("trooperFire"));
    EXPECT_TRUE(info.IsName("trooperFire"));
    EXPECT_TRUE(info.IsName("ChestLayer.trooperFire"));
    EXPECT_FLOAT_EQ(info.length, 0.3f);
    EXPECT_FALSE(animator.GetBool("Fire")) << "the transition used the trigger";
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base.walk"));
}

TEST_F(DeviceTest, TriggersLatchUntilATransitionUsesThem) {
    auto& rig = animtest::MakeArm();
    auto& animator = rig.AddComponent<Animator>();
    animator.SetRuntimeController(Trooper());
    Frame();
    animator.SetTrigger("Fire");
    Frame();
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("trooperFire"));
    // Set while firing: no transition out of fire uses it, so it waits for idle.
    animator.SetTrigger(Hash("Fire"));
    Frame(0.1f);
    EXPECT_TRUE(animator.GetBool("Fire"));
    Frame(0.25f);  // fire ends, idle takes over, and the latched trigger fires again at once
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("trooperFire"));
    EXPECT_FALSE(animator.GetBool("Fire"));

    animator.SetTrigger("Fire");
    animator.ResetTrigger("Fire");
    // This frame is as long as the whole fire clip, so fire ends from whatever point it had
    // reached. With the trigger reset, nothing sends idle back into fire.
    Frame(0.3f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("trooperIdle"));
}

TEST_F(DeviceTest, ExitTimeHandsOverAndCarriesTheRestOfTheStep) {
    auto& rig = animtest::MakeArm();
    auto& animator = rig.AddComponent<Animator>();
    animator.SetRuntimeController(Trooper());
    animator.Play("trooperFire", 1, 0);
    Frame(0.2f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("trooperFire"));
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.2f / 0.3f, 1e-4f);
    EXPECT_NEAR(ArmYaw(rig), 20, 0.01f) << "the chest layer drives the masked arm";
    Frame(0.2f);
    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(1);
    EXPECT_TRUE(info.IsName("trooperIdle"));
    // The second frame runs from 0.2 s to 0.4 s: 0.1 s finishes the fire clip and the other 0.1 s
    // is a tenth of the 1 s idle clip. Dropping that rest would make the timing depend on the
    // frame length.
    EXPECT_NEAR(info.normalizedTime, 0.1f, 1e-4f) << "0.1 s of the step went on in idle";
}

TEST_F(DeviceTest, CrossFadeReportsTheNextStateAndEndsItsTransition) {
    auto c = Trooper();
    auto& chest = c->layers[1];
    // The animator calls this very object rather than a copy, so the counts can be read through
    // the reference while c keeps it alive.
    auto& exits = chest.FindState("trooperFire")->AddStateMachineBehaviour<ExitCounter>();
    chest.FindState("trooperFire")->transitions[0].SetDuration(0.1f);
    auto& rig = animtest::MakeArm();
    auto& animator = rig.AddComponent<Animator>();
    animator.SetRuntimeController(c);
    // No layer is given, so the state is found by its name on the chest layer. Its entry is
    // reported at once, before any frame.
    animator.Play("trooperFire");
    EXPECT_EQ(exits.enters, 1);
    // The fade starts at 0.3 s and lasts 0.1 s. This frame ends 0.02 s into it, and the next one,
    // at 0.42 s, is past its end.
    Frame(0.32f);
    EXPECT_TRUE(animator.IsInTransition(1));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("trooperFire"));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(1).IsName("trooperIdle"));
    EXPECT_EQ(exits.exits, 0) << "the source exits at the end of the fade";
    Frame(0.1f);
    EXPECT_FALSE(animator.IsInTransition(1));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("trooperIdle"));
    EXPECT_EQ(exits.exits, 1);
    // A hash of 0 stands for no state, here because no transition is under way.
    EXPECT_EQ(animator.GetNextAnimatorStateInfo(1).fullPathHash, 0);
}

TEST_F(DeviceTest, BlendTreeWeights) {
    BlendTree line;
    // Weights needs only the children's positions, so they have no motion. Between neighbours the
    // weight is shared by distance: x = 2 is halfway from 1 to 3 and gives 0.5 each. Outside the
    // range, as with -1 and 9, the end child takes it all.
    line.AddChild(nullptr, 0.f).AddChild(nullptr, 1.f).AddChild(nullptr, 3.f);
    struct Case {
        float x;
        std::vector<float> w;
    };
    for (const Case& c :
         {Case{-1, {1, 0, 0}}, Case{0.25f, {0.75f, 0.25f, 0}}, Case{2, {0, 0.5f, 0.5f}}, Case{9, {0, 0, 1}}}) {
        auto w = line.Weights(c.x);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.w[i], 1e-5f) << "x=" << c.x << " child " << i;
    }

    BlendTree plane;
    plane.blendType = BlendTreeType::FreeformCartesian2D;
    plane.AddChild(nullptr, Vector2{0, 0}).AddChild(nullptr, Vector2{0, 1}).AddChild(nullptr, Vector2{1, 0});
    plane.AddChild(nullptr, Vector2{-1, 0}).AddChild(nullptr, Vector2{0, -1});
    auto atChild = plane.Weights(0, 1);
    EXPECT_NEAR(atChild[1], 1, 1e-5f) << "a child's own point gives it everything";
    auto between = plane.Weights(0.5f, 0);
    EXPECT_NEAR(between[0], 0.5f, 1e-5f);
    EXPECT_NEAR(between[2], 0.5f, 1e-5f);
    float sum = 0;
    // This point lies on no child and on no line between the centre and a child, so only the sum
    // is checked. Weights that did not add up to 1 would scale the mixed pose.
    for (float v : plane.Weights(0.3f, 0.6f)) sum += v;
    EXPECT_NEAR(sum, 1, 1e-5f);
}

TEST_F(DeviceTest, BlendTreeStateMixesClipsByParameter) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Speed", PT::Float);
    auto tree = std::make_shared<BlendTree>();
    tree->blendParameter = "Speed";
    tree->AddChild(animtest::Turn("stand", 1, 0, WrapMode::ClampForever), 0.f);
    auto run = std::make_shared<AnimationClip>("run");
    run->AddEulerKey("Arm", 0, {0, 40, 0});
    // The single key holds the arm at 40 degrees throughout, and the length is set by hand since
    // one key at time 0 spans none. With Speed at 0.25 the mix is 0.75 * 0 + 0.25 * 40 = 10
    // degrees.
    run->SetLength(1);
    tree->AddChild(run, 1.f);
    c->AddLayer("Base").AddState("move", tree);
    auto& rig = animtest::MakeArm();
    auto& animator = rig.AddComponent<Animator>();
    animator.SetRuntimeController(c);
    animator.SetFloat("Speed", 0.25f);
    animator.SetFloat("Unknown", 3);  // ignored
    Frame(0.01f);
    EXPECT_NEAR(ArmYaw(rig), 10, 0.05f);

    // Damped: a quarter of a second with a tenth-second damp gets most of the way.
    for (int i = 0; i < 15; ++i) {
        // The damped form moves the stored value part of the way on each call, so it has to be
        // called every frame. Fifteen calls cover 0.25 s; a plain exponential approach from 0.25
        // would reach about 0.94, inside the bounds below.
        animator.SetFloat("Speed", 1, 0.1f, 1.f / 60);
        Frame();
    }
    EXPECT_GT(animator.GetFloat("Speed"), 0.9f);
    EXPECT_LT(animator.GetFloat("Speed"), 1.f);
}

TEST_F(DeviceTest, FloatParameterScalesStateSpeed) {
    auto c = Trooper();
    c->AddParameter("FireRate", PT::Float).defaultFloat = 1;
    c->layers[1].FindState("trooperFire")->SetSpeedParameter("FireRate");
    auto& rig = animtest::MakeArm();
    auto& animator = rig.AddComponent<Animator>();
    animator.SetRuntimeController(c);
    animator.SetFloat("FireRate", 2);
    animator.Play("trooperFire", 1, 0);
    Frame(0.1f);
    // At double speed 0.1 s of frame time covers 0.2 s of the 0.3 s clip, about 0.67.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(1).normalizedTime, 2 * 0.1f / 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(1).speedMultiplier, 2);
}

TEST_F(DeviceTest, OverrideControllerReplacesAClipByName) {
    auto base = Trooper();
    auto over = std::make_shared<AnimatorOverrideController>(base);
    over->SetOverride("fire", animtest::Turn("pistolFire", 0.5f, -60));
    // The copy has its own set of overrides: clearing "fire" in it must leave over's entry in
    // place, as the checks further down confirm.
    auto copy = std::make_shared<AnimatorOverrideController>(*over);  // independent
    copy->SetOverride("fire", nullptr);

    auto& rig = animtest::MakeArm();
    auto& animator = rig.AddComponent<Animator>();
    animator.SetRuntimeController(over);
    animator.Play("trooperFire", 1, 0);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(1).length, 0.5f);
    // A quarter of a second is half of the 0.5 s replacement, hence half of -60 degrees.
    EXPECT_NEAR(ArmYaw(rig), -30, 0.01f);
    EXPECT_EQ(copy->AnimationClips().size(), base->AnimationClips().size());
    EXPECT_EQ(copy->GetOverride("fire"), nullptr);
    EXPECT_NE(over->GetOverride("fire"), nullptr);

    // A weapon switch sets the override on the controller already playing.
    over->SetOverride("fire", animtest::Turn("rifleFire", 1, 90));
    Frame(0.25f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(1).length, 1);
    // Normalised time is what carries over, not seconds: the state was at 0.5, and 0.25 s of the 1
    // s clip takes it to 0.75. Carrying seconds over would give 0.5 and 45 degrees.
    EXPECT_NEAR(ArmYaw(rig), 0.75f * 90, 0.01f) << "the state goes on from where it was, with the new clip";
    over->SetOverride("fire", nullptr);
    // The step is short so that the state does not run out: 0.75 + 0.01 / 0.3 is about 0.78, still
    // inside fire when its length is read.
    Frame(0.01f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(1).length, 0.3f) << "the original clip again";
}

TEST_F(DeviceTest, ControllerSwapsAtRunTimeAndNoneDoesNothing) {
    auto& rig = animtest::MakeArm();
    auto& animator = rig.AddComponent<Animator>();
    animator.SetFloat("Speed", 1);  // no controller: ignored
    animator.SetTrigger("Fire");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(1).fullPathHash, 0);
    Frame();
    EXPECT_FALSE(animator.IsInitialized());

    auto trooper = Trooper();
    animator.SetRuntimeController(trooper);
    EXPECT_EQ(animator.RuntimeController(), trooper);
    // Set before the controller has been stepped at all, the trigger is still taken: the first
    // frame passes through idle into fire.
    animator.SetTrigger("Fire");
    Frame();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("trooperFire"));

    auto other = std::make_shared<AnimatorController>();
    // A state needs no motion to be entered and reported as the current one.
    other->AddLayer("Base").AddState("sit");
    animator.SetRuntimeController(other);
    EXPECT_NE(animator.RuntimeController(), trooper);
    Frame();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("sit"));
    EXPECT_EQ(animator.LayerCount(), 1);

    animator.SetRuntimeController(nullptr);
    Frame();
    EXPECT_EQ(animator.LayerCount(), 0);
    // With the controller gone there are no layers left, yet asking about layer 0 must still give
    // an answer.
    EXPECT_FALSE(animator.IsInTransition(0));
}

TEST_F(DeviceTest, FireRateIsTheSameAt30And144FramesASecond) {
    // A looping fire state shooting at its start: the shot count over 2 s must not depend on
    // the frame rate, nor must a one-shot fire state cycled back through idle by the trigger.
    auto count = [&](float fps, bool loop) {
        Device d;
        // The scope makes d the current device, so MakeArm creates its objects there. It is
        // declared after d and therefore ends before d is destroyed.
        DeviceScope scope(d);
        d.Scenes().Register("Arena", [](Scene&) {});
        d.Scenes().LoadNow("Arena");
        auto c = Trooper();
        if (loop) c->layers[1].defaultState = "trooperFire";
        auto clips = c->layers[1].FindState("trooperFire");
        if (loop) clips->motion->SetWrapMode(WrapMode::Loop);
        // With its way out removed, the fire state loops for the whole run and its start event is
        // the only source of shots.
        if (loop) clips->transitions.clear();
        auto& rig = animtest::MakeArm();
        auto& animator = rig.AddComponent<Animator>();
        auto& shots = rig.AddComponent<EventCounter>();
        animator.SetRuntimeController(c);
        auto& gun = rig.AddComponent<Trigger>();
        gun.animator = animator;
        float t = 0;
        // The margin absorbs the rounding that builds up in t; without it a sum just short of 2
        // would add one more step.
        while (t < 2.f - 1e-4f) {
            gun.pull = !loop;  // held down: pulled every frame
            d.Step(1.f / fps);
            t += 1.f / fps;
        }
        // Faults are gathered on the device that was stepped, so this local one has to be asked
        // before it goes out of scope.
        EXPECT_TRUE(d.Faults().empty());
        return std::pair(shots.shots, animator.GetCurrentAnimatorStateInfo(1).normalizedTime);
    };
    auto [loop30, time30] = count(30, true);
    auto [loop144, time144] = count(144, true);
    EXPECT_EQ(loop30, 7);  // 0, 0.3, ... 1.8
    EXPECT_EQ(loop144, loop30);
    EXPECT_NEAR(time30, time144, 1e-3f);
    EXPECT_EQ(count(30, false).first, count(144, false).first);
}

namespace {
/// Pulls the trigger whenever the chest is back in idle, as a gun held down does.
class HeldTrigger : public Behaviour {
public:
    Ref<Animator> animator;
    int pulls = 0;
    void Update() override {
        // During the blend home fire is still the current state, so no pull happens until the
        // blend has ended. That makes pulls the number of shots started.
        if (animator->GetCurrentAnimatorStateInfo(1).shortNameHash != Animator::StringToHash("trooperIdle")) return;
        animator->SetTrigger("Fire");
        ++pulls;
    }
};
}  // namespace

TEST_F(DeviceTest, ABackToBackTriggerKeepsItsPeriodAtAnyFrameRate) {
    // A 0.05 s shot with a 0.03 s blend home: 12.5 shots a second, however the frames fall.
    auto count = [&](float fps, bool carry) {
        Device d;
        DeviceScope scope(d);
        d.Scenes().Register("Arena", [](Scene&) {});
        d.Scenes().LoadNow("Arena");
        auto c = Trooper();
        auto& chest = c->layers[1];
        // The replacement clip has no event, so shots are counted by HeldTrigger's pulls here.
        chest.FindState("trooperFire")->motion = animtest::Turn("fire", 0.05f, 30);
        chest.FindState("trooperFire")->transitions[0].SetDuration(0.03f);
        // Set on the way from idle to fire, this passes the time by which the frame overran the
        // blend's end on to the new shot, which then does not start late.
        if (carry) chest.FindState("trooperIdle")->transitions[0].SetCarryOverrun();
        auto& rig = animtest::MakeArm();
        auto& animator = rig.AddComponent<Animator>();
        animator.SetRuntimeController(c);
        auto& gun = rig.AddComponent<HeldTrigger>();
        gun.animator = animator;
        // Counting whole frames avoids a drifting time sum: 90, 180 and 432 frames for the three
        // rates, 3 s each.
        for (int frame = 0; frame < static_cast<int>(std::lround(3 * fps)); ++frame) d.Step(1.f / fps);
        EXPECT_TRUE(d.Faults().empty());
        return gun.pulls;
    };
    for (float fps : {30.f, 60.f, 144.f}) {
        SCOPED_TRACE(fps);
        // 3 s divided by 0.08 s is 37.5 shots, so 37 to 39 are accepted.
        EXPECT_NEAR(count(fps, true), 38, 1);
    }
    // Without the carry each shot waits for the next frame: at 30 a second, 0.1 s a shot.
    EXPECT_LE(count(30, false), 31);
}

TEST_F(DeviceTest, DeactivationRestartsTheStateMachineAndRebindRestoresTheRestPose) {
    auto& rig = animtest::MakeArm();
    auto& animator = rig.AddComponent<Animator>();
    animator.SetRuntimeController(Trooper());
    animator.SetBool("Grounded", true);
    animator.Play("trooperFire", 1, 0);
    Frame(0.1f);
    EXPECT_NEAR(ArmYaw(rig), 10, 0.01f);
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("trooperFire")) << "disabling keeps the state";
    rig.SetActive(false);
    // Unlike disabling the component, switching the object off and on starts the layers at their
    // default states and puts parameters back to their defaults.
    rig.SetActive(true);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("trooperIdle"));
    EXPECT_FALSE(animator.GetBool("Grounded"));

    animator.Play("trooperFire", 1, 0.5f);
    Frame(0.01f);
    EXPECT_GT(ArmYaw(rig), 10);
    // Fire was entered halfway, at 15 degrees, and has moved on to about 16. Rebind must put the
    // arm back by itself, as no frame follows before the check.
    animator.Rebind();
    EXPECT_NEAR(ArmYaw(rig), 0, 0.01f);
}

TEST_F(DeviceTest, AnimatorSpeedAndEnabledGateAdvancing) {
    auto& rig = animtest::MakeArm();
    auto& animator = rig.AddComponent<Animator>();
    animator.SetRuntimeController(Trooper());
    animator.Play("trooperFire", 1, 0);
    animator.speed = 0.5f;
    Frame(0.2f);
    // At half speed, 0.2 s of frames moves the clip by 0.1 s. The disabled frame below adds
    // nothing to that.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.1f / 0.3f, 1e-4f);
    animator.SetEnabled(false);
    Frame(0.2f);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.1f / 0.3f, 1e-4f);
}

TEST_F(DeviceTest, UiAnimatorFollowsBoolIntAndTriggerAndCallsItsEvents) {
    // A panel: "Open" shows it, "Tab" picks a page by number, "Pulse" flashes it once; the
    // shown clip tells the panel by name when it has finished opening.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Open", PT::Bool);
    c->AddParameter("Tab", PT::Int);
    c->AddParameter("Pulse", PT::Trigger);
    // The state references are used after further AddState calls, so the layer must keep earlier
    // ones valid as it grows.
    auto& layer = c->AddLayer("Base");
    auto& hidden = layer.AddState("Hidden");
    auto shownClip = animtest::Turn("shown", 0.5f, 0, WrapMode::Loop);
    shownClip->AddEvent(0.2f, "Say", "opened");
    auto& shown = layer.AddState("Shown", shownClip);
    auto& page2 = layer.AddState("Page2", animtest::Turn("page2", 0.5f, 0, WrapMode::Loop));
    auto& pageHigh = layer.AddState("PageHigh", animtest::Turn("pageHigh", 0.5f, 0, WrapMode::Loop));
    auto& pulse = layer.AddState("Pulse", animtest::Turn("pulse", 0.2f, 0));
    hidden.AddTransition(shown).AddCondition(CM::If, 0, "Open");
    shown.AddTransition(hidden).AddCondition(CM::IfNot, 0, "Open");
    shown.AddTransition(page2).AddCondition(CM::Equals, 2, "Tab");
    // Tab holds whole numbers, so Greater 2 here and Less 3 on the way back split them without a
    // gap: 3 stays on PageHigh and 2 leaves it.
    shown.AddTransition(pageHigh).AddCondition(CM::Greater, 2, "Tab");
    page2.AddTransition(shown).AddCondition(CM::NotEqual, 2, "Tab");
    pageHigh.AddTransition(shown).AddCondition(CM::Less, 3, "Tab");
    // A transition from any state can also be taken while Pulse itself is playing. Using up the
    // trigger is what keeps it from restarting each frame.
    layer.AddAnyStateTransition(pulse).AddCondition(CM::If, 0, "Pulse");
    pulse.AddTransition(shown).SetExitTime(1);

    auto& panel = SceneObject::Create("panel");
    auto& heard = panel.AddComponent<EventCounter>();
    auto& animator = panel.AddComponent<Animator>();
    EXPECT_FALSE(animator.IsInitialized()) << "no controller yet";
    animator.SetInteger("Tab", 5);  // ignored without one
    EXPECT_EQ(animator.GetInteger("Tab"), 0);
    animator.SetRuntimeController(c);
    EXPECT_TRUE(animator.IsInitialized());

    auto state = [&] { return animator.GetCurrentAnimatorStateInfo(0); };
    Frame(0.1f);
    EXPECT_TRUE(state().IsName("Hidden"));
    animator.SetBool("Open", true);
    Frame(0.1f);
    EXPECT_TRUE(state().IsName("Shown"));
    // The frame that entered Shown counts as well: 0.1 s and 0.15 s pass the event at 0.2 s once
    // and stay short of the 0.5 s loop, so one "opened" is heard.
    Frame(0.15f);
    EXPECT_EQ(heard.said, (std::vector<std::string>{"opened"})) << "the clip event reached the panel by name";

    struct Step {
        int tab;
        // The rows form one path, each starting from the state the last one left. Pages are
        // reached from Shown, and a repeated or still matching number must leave the page as it
        // is.
        const char* expect;
    } steps[] = {{2, "Page2"}, {2, "Page2"}, {1, "Shown"}, {7, "PageHigh"}, {3, "PageHigh"}, {0, "Shown"}};
    for (auto& s : steps) {
        animator.SetInteger("Tab", s.tab);
        EXPECT_EQ(animator.GetInteger("Tab"), s.tab);
        Frame(0.05f);
        EXPECT_TRUE(state().IsName(s.expect)) << "tab " << s.tab << " should show " << s.expect;
    }

    animator.SetTrigger("Pulse");
    Frame(0.05f);
    EXPECT_TRUE(state().IsName("Pulse"));
    EXPECT_FALSE(animator.GetBool("Pulse")) << "used up by the transition";
    Frame(0.1f);
    EXPECT_TRUE(state().IsName("Pulse")) << "a used trigger does not restart it";
    // Pulse was 0.15 s into its 0.2 s clip, so this frame ends it and the exit time leads to Shown
    // without any condition.
    Frame(0.2f);
    EXPECT_TRUE(state().IsName("Shown"));
    animator.SetBool("Open", false);
    Frame(0.05f);
    EXPECT_TRUE(state().IsName("Hidden"));
}

}  // namespace animator_test
