/*
 * Tests coroutine sequences, events and tweens against the virtual clock. The small coroutines at
 * the top count their steps or log them, and tests start them, move time with Frame() or Advance()
 * and compare the counts. A sequence runs up to its first wait inside the start call, so the
 * counts begin at 1 and not 0. The other tests cover how sequences, subscribers and tweens end
 * with their owner, and what happens when one changes or stops itself while running.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/fixture.h"

namespace sequence_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {
// Counts before it waits and has no end of its own, so it runs until killed or until its owner
// goes. The counter must outlive it.
Sequence Ticker(int* count, double period) {
    for (;;) {
        ++*count;
        co_await Seconds(period);
    }
}
Sequence Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await Seconds(1);
    log->push_back("child end");
}
// Awaiting the child holds the parent back until the child has finished, so the log order shows
// the nesting.
Sequence Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    co_await Child(log);
    log->push_back("parent end");
}
Sequence KillsItself(SequenceHandle* self, int* steps) {
    for (;;) {
        ++*steps;
        // Kills itself while it is still running. The body goes on to the next co_await and is not
        // resumed after that.
        if (*steps == 3) self->Kill();
        co_await NextFrame();
    }
}
// The throw comes after one wait, so it happens during a frame and not inside the start call.
Sequence Throws(int* steps) {
    ++*steps;
    co_await NextFrame();
    throw std::runtime_error("sequence broke");
}
}  // namespace

TEST_F(DeviceTest, FirstStepRunsInsideTheStartCall) {
    int n = 0;
    auto h = Timing::Run(Ticker(&n, 1));
    EXPECT_EQ(n, 1);
    device_.Advance(2.5f);
    // One step at the start, then one each at 1 s and 2 s.
    EXPECT_EQ(n, 3);
    h.Kill();
    h.Kill();  // stale: harmless
    SequenceHandle empty;
    empty.Kill();
    device_.Advance(2);
    EXPECT_EQ(n, 3);
}

TEST_F(DeviceTest, AwaitedSequenceRunsAsPartOfTheCaller) {
    std::vector<std::string> log;
    Timing::Run(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    device_.Advance(1.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(DeviceTest, ZeroSecondsResumesNextFrame) {
    int n = 0;
    Timing::Run(Ticker(&n, 0));
    EXPECT_EQ(n, 1);
    Frame();
    EXPECT_EQ(n, 2);
    Frame();
    EXPECT_EQ(n, 3);
}

TEST_F(DeviceTest, LifetimesEndSequencesWithTheirOwner) {
    int free = 0, untilDestroyed = 0, untilInactive = 0;
    auto& o = SceneObject::Create("owner");
    Timing::Run(Ticker(&free, 0.1));
    Timing::Run(Ticker(&untilDestroyed, 0.1)).CancelWith(o);
    Timing::Run(Ticker(&untilInactive, 0.1)).CancelWithDisable(o);
    device_.Advance(0.25f);
    // By now each counter stands at 3, from steps at 0, 0.1 and 0.2 s.
    o.SetActive(false);
    device_.Advance(0.3f);
    EXPECT_EQ(untilInactive, 3) << "ends on deactivation";
    EXPECT_GT(untilDestroyed, 3) << "keeps running while inactive";
    o.SetActive(true);
    device_.Advance(0.2f);
    EXPECT_EQ(untilInactive, 3) << "does not come back on reactivation";
    int before = untilDestroyed;
    Destroy(o);
    device_.Advance(0.5f);
    // Allows one more step, as the removal need not take effect at the very moment Destroy is
    // called.
    EXPECT_LE(untilDestroyed, before + 1) << "ends once the owner is gone";
    EXPECT_GT(free, 8);
}

TEST_F(DeviceTest, DisableBoundSequencesAreTestedOnlyWhenTheyResume) {
    int n = 0;
    auto& o = SceneObject::Create("owner");
    Timing::Run(Ticker(&n, 0.5)).CancelWithDisable(o);
    device_.Advance(0.2f);
    o.SetActive(false);
    o.SetActive(true);
    device_.Advance(0.4f);
    // The wait ends at 0.5 s, after the owner was hidden and shown at 0.2 s. By 0.6 s the sequence
    // has resumed once, found its owner active and counted to 2.
    EXPECT_EQ(n, 2) << "shown again before its wait ended: it goes on";
}

TEST_F(DeviceTest, BehaviourSequencesStopOnHideAndShowInOneFrame) {
    int n = 0;
    auto& o = SceneObject::Create("panel");
    auto& b = o.AddComponent<enginetest::Recorder>();
    // Unlike a sequence bound with CancelWithDisable, one started on the behaviour ends at the
    // moment of hiding, so showing the panel again in the same frame does not save it.
    b.StartCoroutine(Ticker(&n, 0.1));
    o.SetActive(false);
    o.SetActive(true);
    device_.Advance(0.5f);
    EXPECT_EQ(n, 1);
}

TEST_F(DeviceTest, ASequenceCanKillItself) {
    int steps = 0;
    SequenceHandle h;
    // The first step runs before h is assigned, so a sequence must not use its own handle that
    // early. Here the kill comes at the third step, in a later frame.
    h = Timing::Run(KillsItself(&h, &steps));
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(h.Running());
}

TEST_F(DeviceTest, AThrowEndsOnlyItsSequence) {
    // Set because the throw below is meant to be recorded as a fault.
    expectFaults_ = true;
    int steps = 0, ticks = 0;
    Timing::Run(Throws(&steps));
    Timing::Run(Ticker(&ticks, 0));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(steps, 1);
    // One step in the start call and one in each of the three frames: the other sequence's throw
    // cost this one nothing.
    EXPECT_EQ(ticks, 4);
    ASSERT_EQ(device_.Faults().size(), 1u);
}

namespace {
// Logs id * 100 + value, so 201 reads as subscriber 2 receiving 1. The one with id 1 also removes
// itself during the call, to test changing the list while it is being walked.
class Listener : public Behaviour {
public:
    std::vector<int>* log = nullptr;
    Event<void(int)>* source = nullptr;
    int id = 0;
    void On(int v) {
        log->push_back(id * 100 + v);
        if (id == 1) source->Remove(this, &Listener::On);  // unsubscribes itself while raised
    }
};
}  // namespace

TEST_F(DeviceTest, EventsCanChangeWhileRaised) {
    Event<void(int)> ev;
    std::vector<int> log;
    auto& o = SceneObject::Create("o");
    auto& a = o.AddComponent<Listener>();
    auto& b = o.AddComponent<Listener>();
    a.log = b.log = &log;
    a.source = b.source = &ev;
    a.id = 1;
    b.id = 2;
    ev.Add(&a, &Listener::On);
    ev.Add(&b, &Listener::On);
    ev.Add(&b, &Listener::On);  // duplicates are allowed
    bool added = false;
    ev.Add(&o, [&](int) {
        if (!added) ev.Add(&b, &Listener::On);  // added during a raise: runs from the next raise
        added = true;
    });
    ev(1);
    // The first listener runs once and leaves without the next being skipped. The second runs
    // twice because it was added twice, and the copy added during this raise stays silent.
    EXPECT_EQ(log, (std::vector<int>{101, 201, 201}));
    log.clear();
    ev.Remove(&a, &Listener::On);  // absent: harmless
    Destroy(b);
    Frame();
    // The first listener has been removed and the second destroyed, so of the subscribers only the
    // lambda owned by o is left, and it does not log.
    ev(2);
    EXPECT_TRUE(log.empty()) << "dead subscribers are skipped";
}

TEST_F(DeviceTest, DamageModifiersChainThroughForEach) {
    Event<float(float)> modifiers;
    auto& o = SceneObject::Create("o");
    modifiers.Add(&o, [](float d) { return d * 0.5f; });
    modifiers.Add(&o, [](float d) { return d - 1; });
    float damage = 10;
    // Each handler gets the result of the one before, in the order they were added: 10 * 0.5 = 5,
    // then 5 - 1 = 4. The other order would give 4.5.
    modifiers.ForEach([&](auto call) { damage = call(damage); });
    EXPECT_FLOAT_EQ(damage, 4.f);
}

TEST_F(DeviceTest, TweensRunOnInactiveTargetsAndEndWithThem) {
    auto& panel = SceneObject::Create("panel");
    panel.SetActive(false);
    bool started = false, completed = false;
    Tweening()
        .Scale(panel.GetTransform(), Vector3::One() * 2, 0.5f)
        .SetEase(Ease::OutBack)
        .OnStart([&] {
            started = true;
            panel.SetActive(true);
        })
        .OnComplete([&] { completed = true; });
    EXPECT_FALSE(started) << "on-start fires at the first step, not at creation";
    device_.Advance(0.6f);
    EXPECT_TRUE(started && completed && panel.ActiveInHierarchy());
    // The OutBack curve overshoots before it settles, so the final step has to write the target
    // itself for an exact comparison to hold.
    EXPECT_EQ(panel.GetTransform().LocalScale(), Vector3::One() * 2) << "exact end value";

    bool cancelledCompleted = false;
    auto h = Tweening().MoveLocalX(panel.GetTransform(), 3, 1).OnComplete([&] { cancelledCompleted = true; });
    device_.Advance(0.2f);
    h.Cancel();
    device_.Advance(1);
    EXPECT_FALSE(cancelledCompleted) << "cancelling fires nothing";

    float value = -1;
    Tweening().Value(panel, 0, 1, 0, [&](float v) { value = v; });
    Frame();
    EXPECT_EQ(value, 1.f) << "zero duration reaches the end at once";

    int updates = 0;
    Tweening().Value(panel, 0, 1, 1, [&](float) { ++updates; });
    Destroy(panel);
    device_.Advance(0.5f);
    EXPECT_LE(updates, 1);
    // The tween goes away with its target, so nothing is left in the list to run later.
    EXPECT_EQ(Tweening().Count(), 0);
}

TEST_F(DeviceTest, PingPongComesBackToTheStart) {
    auto& o = SceneObject::Create("o");
    float v = 0;
    int done = 0;
    // One ping-pong loop is the way there and the way back, 0.5 s each, and completion is reported
    // once at the very end.
    Tweening().Value(o, 0, 10, 0.5f, [&](float x) { v = x; }).SetLoopPingPong(1).OnComplete([&] { ++done; });
    device_.Advance(0.5f);
    EXPECT_FLOAT_EQ(v, 10);
    device_.Advance(0.55f);
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_EQ(done, 1);
}

TEST_F(DeviceTest, RestartedLoopsBeginAgainFromTheStart) {
    auto& o = SceneObject::Create("o");
    int done = 0;
    Tweening().MoveLocalX(o.GetTransform(), 10, 1).SetLoops(2).OnComplete([&] { ++done; });
    device_.Advance(1.5f);
    // At 1.5 s the second pass is halfway, at 5. Had it carried on from where the first pass
    // ended, x would be 10 or more.
    EXPECT_NEAR(o.GetTransform().LocalPosition().x, 5, 0.2f) << "the second pass starts from 0 again";
    device_.Advance(0.6f);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().x, 10);
    EXPECT_EQ(done, 1);
}

TEST_F(DeviceTest, BehaviourSequencesStopByName) {
    int blinks = 0, fades = 0, others = 0;
    auto& o = SceneObject::Create("panel");
    auto& b = o.AddComponent<enginetest::Recorder>();
    auto& other = SceneObject::Create("other").AddComponent<enginetest::Recorder>();
    b.StartCoroutine("Blink", Ticker(&blinks, 0.1));
    b.StartCoroutine("Blink", Ticker(&blinks, 0.1));
    b.StartCoroutine("Fade", Ticker(&fades, 0.1));
    other.StartCoroutine("Blink", Ticker(&others, 0.1));
    b.StopCoroutine("Blink");
    b.StopCoroutine("Nothing");  // harmless
    device_.Advance(0.25f);
    // Each of the two took its first step when it was started and none after that.
    EXPECT_EQ(blinks, 2) << "both of its sequences of that name end";
    EXPECT_EQ(fades, 3);
    EXPECT_EQ(others, 3) << "another behaviour's sequence of the same name goes on";
}

}  // namespace sequence_test
