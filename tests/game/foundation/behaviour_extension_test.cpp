/*
 * Checks delayed calls, sequences tied to an object, timed destruction, cached components, layers,
 * animator overrides and sequence results. The delayed-call tests start an action through
 * BehaviourExtension, change or destroy its caller, advance the device's time and read a shared
 * run counter. They separate three bonds: to the caller's destruction, to its activity, and none.
 * Waits are checked with a margin, such as 1.2 seconds for a delay of 1, so the result does not
 * hang on one exact frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/fixture.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/behaviour_base.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/sequence_output.h"
#include "game/foundation/timed_destroy.h"

namespace behaviour_extension_test {

using namespace engine;
using enginetest::DeviceTest;
using namespace foundation;

namespace {

// Adds nothing to the base; it gives the tests a concrete component to attach.
class Caller : public BehaviourBase {};

class DelayedCallTest : public DeviceTest {
protected:
    // Each call makes an object of its own, so hiding or destroying one caller leaves the others
    // in the test alone.
    Caller& NewCaller() { return SceneObject::Create("caller").AddComponent<Caller>(); }
    std::function<void()> Count() {
        // Captures the counter's address, so any copy of the function adds to the same number. The
        // fixture must outlive the pending calls.
        return [n = &runs] { ++*n; };
    }
    int runs = 0;
};

}  // namespace

TEST_F(DelayedCallTest, DestroyBoundCallRunsWhileInactiveButNotOnceDestroyed) {
    Caller& hidden = NewCaller();
    BehaviourExtension::InvokeActionCancelOnDestroy(hidden, Count(), 1);
    hidden.Object().SetActive(false);
    device_.Advance(1.2f);
    EXPECT_EQ(runs, 1);

    Caller& gone = NewCaller();
    BehaviourExtension::InvokeActionCancelOnDestroy(gone, Count(), 1);
    Destroy(gone.Object());
    device_.Advance(1.2f);
    // The count carries over from the first half: still 1 means the second call did not run.
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedCallTest, BoundCallsEndWithTheCallerEvenIfOnlyItIsRemoved) {
    auto& o = SceneObject::Create("o");
    Caller& caller = o.AddComponent<Caller>();
    BehaviourExtension::InvokeActionCancelOnDestroy(caller, Count(), 1);
    BehaviourExtension::InvokeActionCancelOnDisable(caller, Count(), 1);
    // Removes only the component, so both bonds must follow the caller itself and not its object,
    // which stays alive.
    Destroy(caller);
    device_.Advance(1.2f);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(o.Alive());
}

TEST_F(DelayedCallTest, DisableBoundCallLooksAtItsObjectOnlyWhenCalledAndWhenTheWaitEnds) {
    Caller& inactiveAtEnd = NewCaller();
    BehaviourExtension::InvokeActionCancelOnDisable(inactiveAtEnd, Count(), 1);
    device_.Advance(0.5f);
    // Inactive from 0.5 seconds on, so the object is found inactive when the wait ends at 1.
    inactiveAtEnd.Object().SetActive(false);
    device_.Advance(1);
    EXPECT_EQ(runs, 0);

    // Hidden and shown again within the wait: the call still runs.
    Caller& blinked = NewCaller();
    BehaviourExtension::InvokeActionCancelOnDisable(blinked, Count(), 1);
    device_.Advance(0.3f);
    blinked.Object().SetActive(false);
    blinked.Object().SetActive(true);
    device_.Advance(1);
    EXPECT_EQ(runs, 1);

    // Inactive when called: ends at its first step, even without a delay.
    Caller& inactive = NewCaller();
    inactive.Object().SetActive(false);
    // The sequence is over when the call returns. The count stays at 1 from the case before,
    // although a delay of 0 on an active object would run the action at once.
    SequenceHandle h = BehaviourExtension::InvokeActionCancelOnDisable(inactive, Count(), 0);
    EXPECT_FALSE(h.Running());
    device_.Advance(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedCallTest, FreeCallOutlivesItsCaller) {
    Caller& caller = NewCaller();
    BehaviourExtension::InvokeAction(caller, Count(), 0.5f);
    // Destroyed before the half second is over; the unbound call runs all the same.
    Destroy(caller.Object());
    device_.Advance(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedCallTest, NoDelayRunsInsideTheCallAndEndsAFrameLater) {
    Caller& caller = NewCaller();
    SequenceHandle h = BehaviourExtension::InvokeActionCancelOnDestroy(caller, Count(), 0);
    EXPECT_EQ(runs, 1);
    // The action has run, but the sequence still waits for one frame, so a handle that is running
    // does not mean that the action is pending.
    EXPECT_TRUE(h.Running());
    Frame();
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedCallTest, WaitIsInGameTimeAndCanBeCancelled) {
    Caller& caller = NewCaller();
    BehaviourExtension::InvokeAction(caller, Count(), 1);
    Time::SetScale(0);
    // At scale 0 these three seconds count for nothing: the whole wait of 1 second is still ahead
    // when the scale returns to 1.
    device_.Advance(3);
    EXPECT_EQ(runs, 0);
    Time::SetScale(1);
    device_.Advance(1.1f);
    EXPECT_EQ(runs, 1);

    SequenceHandle h = BehaviourExtension::InvokeAction(caller, Count(), 1);
    BehaviourExtension::CancelInvokeAction(caller, h);
    BehaviourExtension::InvokeAction(caller, nullptr, 0.1f);  // a plain wait
    device_.Advance(2);
    // Neither the cancelled call nor the wait with a null action adds to the count.
    EXPECT_EQ(runs, 1);
}

namespace {
// Never ends by itself, so only a cancel can stop it. It writes through the pointer at each step,
// so the integer must live until the sequence is stopped.
Sequence Steps(int* steps) {
    for (;;) {
        ++*steps;
        co_await Seconds(0.5);
    }
}
}  // namespace

TEST_F(DelayedCallTest, CancelWithDestroyEndsWithTheObjectNotWithItsActivity) {
    auto& owner = SceneObject::Create("owner");
    int steps = 0;
    SequenceHandle h = CoroutineHandleExtensions::CancelWithDestroy(Steps(&steps), owner);
    owner.SetActive(false);
    device_.Advance(1.1f);
    // Steps ran at 0, 0.5 and 1 second, although the owner was inactive from the start.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(h.Running());
    Destroy(owner);
    device_.Advance(1);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(steps, 3);

    int never = 0;
    // A null owner is treated like one already destroyed: the sequence is stopped before the call
    // returns.
    EXPECT_FALSE(CoroutineHandleExtensions::CancelWithDestroy(Steps(&never), nullptr).Running());
    device_.Advance(1);
    EXPECT_EQ(never, 1);  // the sequence's own first step had run already
}

TEST_F(DeviceTest, TimedDestroyCountsFromTheLastEnable) {
    auto& shell = SceneObject::Create("shell");
    shell.AddComponent<TimedDestroy>();
    // Turns false once the object is destroyed, so it can be tested where the plain reference must
    // no longer be used.
    Ref<SceneObject> ref(shell);
    device_.Advance(4);
    shell.SetActive(false);
    shell.SetActive(true);
    // 8.5 seconds after creation but only 4.5 after the last enable, so the shell is still there.
    // The next 0.6 seconds bring that to 5.1 and it is gone.
    device_.Advance(4.5f);
    EXPECT_TRUE(ref);
    device_.Advance(0.6f);
    EXPECT_FALSE(ref);
}

TEST_F(DeviceTest, BehaviourBaseLooksAgainForAMissingComponent) {
    auto& o = SceneObject::Create("o");
    Caller& c = o.AddComponent<Caller>();
    EXPECT_EQ(&c.myTransform(), &o.GetTransform());
    // A failed lookup must not be remembered: the same two getters find the components added
    // below.
    EXPECT_EQ(c.CachedRenderer(), nullptr);
    EXPECT_EQ(c.myRectTransform(), nullptr);
    auto& renderer = o.AddComponent<MeshRenderer>();
    auto& rect = o.AddComponent<RectTransform>();
    EXPECT_EQ(c.CachedRenderer(), &renderer);
    EXPECT_EQ(c.myRectTransform(), &rect);

    // A written component is kept until it is destroyed; then the own one is found again.
    auto& other = SceneObject::Create("other").AddComponent<Animator>();
    auto& own = o.AddComponent<Animator>();
    c.SetCachedAnimator(&other);
    EXPECT_EQ(c.CachedAnimator(), &other);
    // Takes effect at once, so the getter can be checked without running a frame in between.
    DestroyImmediate(other.Object());
    EXPECT_EQ(c.CachedAnimator(), &own);
}

TEST_F(DeviceTest, SetLayerReachesEveryDescendantOnlyWhenAsked) {
    auto& root = SceneObject::Create("root");
    auto& child = SceneObject::Create("child", &root.GetTransform());
    auto& grandchild = SceneObject::Create("grandchild", &child.GetTransform());
    // Without the flag only the root changes, and the child keeps the layer 0 it was created with.
    SceneObjectExtension::SetLayer(root, 9, false);
    EXPECT_EQ(root.Layer(), 9);
    EXPECT_EQ(child.Layer(), 0);
    // The grandchild is checked too, since a change of direct children alone would miss it.
    SceneObjectExtension::SetLayer(root, 11, true);
    EXPECT_EQ(child.Layer(), 11);
    EXPECT_EQ(grandchild.Layer(), 11);
}

TEST_F(DeviceTest, OverrideControllerIsFoundOnlyWhenTheAnimatorRunsOne) {
    auto& animator = SceneObject::Create("a").AddComponent<Animator>();
    EXPECT_EQ(SceneObjectExtension::GetAnimatorOverrideController(animator), nullptr);
    auto base = std::make_shared<AnimatorController>();
    animator.SetRuntimeController(base);
    // A plain controller gives null, just like having none, so callers cannot tell the two apart
    // by this result.
    EXPECT_EQ(SceneObjectExtension::GetAnimatorOverrideController(animator), nullptr);
    auto overrides = std::make_shared<AnimatorOverrideController>(base);
    animator.SetRuntimeController(overrides);
    EXPECT_EQ(SceneObjectExtension::GetAnimatorOverrideController(animator), overrides);
}

TEST_F(DeviceTest, SequenceOutputReadEarlyLogsAndGivesNothing) {
    MyCustomIENumeratorOutput<> output;
    testing::internal::CaptureStderr();
    // Reading too early does not throw: the result is an empty std::any, and the error goes to
    // stderr, which is captured from just before this call.
    EXPECT_FALSE(output.GetOutput().has_value());
    std::string log = testing::internal::GetCapturedStderr();
    // The text is matched letter for letter, including the spelling of GetOuput.
    EXPECT_NE(log.find("error: MyCustomIENumeratorOutput: GetOuput but is not done yet!"), std::string::npos) << log;

    output.SetOutput(7);
    EXPECT_TRUE(output.IsDone());
    // any_cast throws if the stored type is not int, so this checks the type as well as the value.
    EXPECT_EQ(std::any_cast<int>(output.GetOutput()), 7);
    EXPECT_FALSE(output.Failed());
    // Failure can still be set after an output was stored.
    output.SetFailed();
    EXPECT_TRUE(output.Failed());
}

}  // namespace behaviour_extension_test
