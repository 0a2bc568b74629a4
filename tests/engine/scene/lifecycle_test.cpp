/*
 * Steps scene objects through frames with the DeviceTest fixture and compares the hooks, faults,
 * references, poses or counters that result. Hook order is read from hooks_, a log that Recorder
 * components and a local probe append to; other small Behaviour subclasses count updates, throw or
 * hold references. Destroy and scene loads are requests that take effect during a later Frame() or
 * Advance(), so several tests look both before and after stepping. Tests that cause faults on
 * purpose set expectFaults_.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "engine/fixture.h"

namespace lifecycle_test {

using namespace engine;
using enginetest::DeviceTest;
using enginetest::Recorder;

namespace {
using Log = std::vector<std::string>;

// The log and the id travel through statics because AddComponent gets no arguments, and on a live
// object Awake already runs inside that call. The new Recorder has to pick both up during the
// call: sink is null again on return, yet its later hooks still reach the log.
Recorder& Add(SceneObject& o, Log& log, std::string id) {
    Recorder::sink = &log;
    Recorder::nextId = std::move(id);
    auto& r = o.AddComponent<Recorder>();
    Recorder::sink = nullptr;
    return r;
}
}  // namespace

TEST_F(DeviceTest, HooksRunInLifeCycleOrder) {
    Log& log = hooks_;
    auto& o = SceneObject::Create("a");
    // Added to a live object: Awake and OnEnable run inside AddComponent.
    Add(o, log, "a");
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    log.clear();
    // A step of 0.02 s is long enough for one FixedUpdate. The 0.001 s step further down is not,
    // so that log goes straight to Update.
    Frame(0.02f);
    EXPECT_EQ(log, (Log{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    log.clear();
    Destroy(o);
    EXPECT_TRUE(log.empty()) << "destruction waits for the frame's end";
    Frame(0.001f);
    // A destroyed object still gets Update and LateUpdate in the frame that removes it, and
    // OnDisable comes before OnDestroy.
    EXPECT_EQ(log, (Log{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(DeviceTest, InactiveObjectsWaitForTheirFirstActivation) {
    Log& log = hooks_;
    auto& parent = SceneObject::Create("parent");
    // Switched off before anything is attached, so neither Add below can trigger Awake at once.
    parent.SetActive(false);
    auto& child = SceneObject::Create("child", &parent.GetTransform());
    Add(child, log, "c");
    Add(parent, log, "p").SetEnabled(false);
    Frame();
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // A disabled component still wakes; parents before children.
    EXPECT_EQ(log, (Log{"p:Awake", "c:Awake", "c:OnEnable"}));
    log.clear();
    parent.SetActive(false);
    // The parent's own component is disabled and had no OnEnable, so it gets no OnDisable either.
    EXPECT_EQ(log, (Log{"c:OnDisable"}));
    log.clear();
    parent.SetActive(false);  // no-op
    parent.SetActive(true);
    parent.SetActive(true);  // no-op
    // Awake is not repeated on a second activation, and the redundant calls add no entries.
    EXPECT_EQ(log, (Log{"c:OnEnable"}));
}

namespace {
/// Deactivates its own object from inside its OnEnable: the call finishes, and the
/// sibling after it never starts running.
class SelfDisabler : public Behaviour {
public:
    // Filled in after AddComponent returns, so the component must be added to an inactive object;
    // on a live one OnEnable would use the null pointer.
    Log* log = nullptr;
    void OnEnable() override {
        // OnDisable of this same component runs inside this call, which is why its entry lands in
        // the log before "self:OnEnable done".
        Object().SetActive(false);
        log->push_back("self:OnEnable done");
    }
    void OnDisable() override { log->push_back("self:OnDisable"); }
};
}  // namespace

TEST_F(DeviceTest, ReentrantActivationFinishesTheCall) {
    Log& log = hooks_;
    auto& holder = SceneObject::Create("holder");
    holder.SetActive(false);
    auto& s = holder.AddComponent<SelfDisabler>();
    s.log = &log;
    Add(holder, log, "next");
    holder.SetActive(true);
    // There is no entry from "next", not even Awake: the object was already inactive again when
    // its turn came.
    EXPECT_EQ(log, (Log{"self:OnDisable", "self:OnEnable done"}));
    EXPECT_FALSE(holder.ActiveInHierarchy());
}

namespace {
class Thrower : public Behaviour {
public:
    // Must point at a counter before the first Update, which dereferences it.
    int* updates = nullptr;
    void Update() override {
        // Counted before the throw, so the total shows that the script is called again in the
        // frame after a fault.
        ++*updates;
        throw NullReference("boom");
    }
};
class Counter : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
}  // namespace

TEST_F(DeviceTest, AThrowEndsOnlyItsOwnCallback) {
    expectFaults_ = true;
    int thrown = 0;
    auto& o = SceneObject::Create("o");
    o.AddComponent<Thrower>().updates = &thrown;
    // Added after the Thrower, so its count shows that the scripts behind a throwing one still
    // run.
    auto& c = o.AddComponent<Counter>();
    Frame();
    Frame();
    EXPECT_EQ(thrown, 2);
    EXPECT_EQ(c.updates, 2);
    // One throw in each of two frames makes two entries, and the exception's message is part of
    // the text.
    ASSERT_EQ(device_.Faults().size(), 2u);
    EXPECT_NE(device_.Faults()[0].find("boom"), std::string::npos);
}

TEST_F(DeviceTest, RefReadsNullAfterDestructionAndThrowsOnUse) {
    auto& o = SceneObject::Create("o");
    Ref<Counter> c = &o.AddComponent<Counter>();
    Ref<SceneObject> obj = &o;
    Destroy(o);
    EXPECT_TRUE(c) << "still there until the frame's end";
    Frame();
    EXPECT_FALSE(c);
    EXPECT_FALSE(obj);
    EXPECT_TRUE(c == nullptr);
    // Access through a dead Ref raises NullReference instead of touching freed memory, so scripts
    // can hold a Ref past the target's life.
    EXPECT_THROW(c->updates++, NullReference);
    Destroy(obj);  // a second request is harmless
    Frame();
}

TEST_F(DeviceTest, TimedDestroyWaitsItsDelay) {
    Ref<SceneObject> o = &SceneObject::Create("o");
    // The clock stands at 0.45 s after the first advance, short of the 0.5 s delay, and at 0.55 s
    // after the second.
    Destroy(*o, 0.5f);
    device_.Advance(0.45f);
    EXPECT_TRUE(o);
    device_.Advance(0.1f);
    EXPECT_FALSE(o);
}

namespace {
// Carries the three kinds of reference a copy has to sort out: one to a child's component, one to
// an object outside the tree, and one to a component on the same object.
class Holder : public Behaviour {
public:
    Ref<Transform> inner;
    Ref<SceneObject> outside;
    Ref<Counter> sibling;
};
}  // namespace

TEST_F(DeviceTest, InstantiateRemapsReferencesInsideTheCopy) {
    auto outside = SceneObject::CreateTemplate("unrelated");
    auto tpl = SceneObject::CreateTemplate("Soldier");
    auto& head = SceneObject::Create("Head", &tpl->GetTransform());
    head.GetTransform().SetLocalPosition({0, 1.75f, 0});
    auto& h = tpl->AddComponent<Holder>();
    h.inner = &head.GetTransform();
    h.outside = outside.get();
    h.sibling = &tpl->AddComponent<Counter>();

    SceneObject& copy = Instantiate(*tpl, Vector3{10, 0, 0}, Quaternion::Identity());
    auto* ch = copy.GetComponent<Holder>();
    ASSERT_TRUE(ch);
    // References into the copied tree must lead to the copy's own parts. If they still led to the
    // template, changing the copy would change the template.
    EXPECT_EQ(ch->inner.Get(), &copy.GetTransform().GetChild(0));
    EXPECT_EQ(ch->sibling.Get(), copy.GetComponent<Counter>());
    EXPECT_EQ(ch->outside.Get(), outside.get()) << "references out of the tree are kept";
    // The head's local offset (0, 1.75, 0) under a root placed at (10, 0, 0) gives the world
    // position (10, 1.75, 0).
    EXPECT_FLOAT_EQ(ch->inner->Position().x, 10.f);
    EXPECT_FLOAT_EQ(ch->inner->Position().y, 1.75f);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_FALSE(tpl->ActiveInHierarchy()) << "templates stay inert";
    EXPECT_EQ(h.inner.Get(), &head.GetTransform()) << "the original is untouched";
}

TEST_F(DeviceTest, TwoDevicesShareNothing) {
    // One C++ variable whose value belongs to the current device: 5 here, 0 at first on the other
    // device, 9 there after the write, and still 5 here once the scope has closed.
    static Static<int> counter;
    Device other({.name = "other", .seed = 1});
    counter = 5;
    Ref<SceneObject> mine = &SceneObject::Create("mine");
    {
        // Makes the other device current until the closing brace, so the static and FindObject
        // inside the block work on that device.
        DeviceScope s(other);
        EXPECT_EQ(counter.Get(), 0);
        counter = 9;
        EXPECT_EQ(FindObject("mine"), nullptr);
    }
    EXPECT_EQ(counter.Get(), 5);
    EXPECT_EQ(FindObject("mine"), mine.Get());
    float a = device_.Rng().Value();
    float b = other.Rng().Value();
    EXPECT_EQ(a, b) << "same seed, same sequence, independent sources";
}

TEST_F(DeviceTest, SceneLoadReplacesAtNextFrameAndKeepsKeptRoots) {
    Register("Menu");
    Ref<SceneObject> kept = &SceneObject::Create("kept");
    DontDestroyOnLoad(*kept);
    Ref<SceneObject> local = &SceneObject::Create("local");
    std::vector<std::string> loaded;
    device_.Scenes().sceneLoaded.Add([&](Scene& s) { loaded.push_back(s.Name()); });
    Scenes::Load("Menu");
    // Load only files a request, so code after the call still sees the old scene until the next
    // frame.
    EXPECT_EQ(Scenes::ActiveName(), "Arena") << "the caller goes on in the old scene";
    Frame();
    EXPECT_EQ(Scenes::ActiveName(), "Menu");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu"}));
    EXPECT_TRUE(kept);
    EXPECT_FALSE(local);
    expectFaults_ = true;
    // An unknown scene name is reported at once: the fault is there without stepping a frame.
    Scenes::Load("Nowhere");
    EXPECT_EQ(device_.Faults().size(), 1u);
}

namespace {
class Receiver : public Behaviour {
public:
    float damage = 0;
    int pings = 0;
    Receiver() {
        // Ties a message name to a method. The method's parameter type takes part in the match, as
        // the int sent to Damage below shows.
        OnMessage("Damage", &Receiver::Damage);
        OnMessage("Ping", &Receiver::Ping);
    }
    void Damage(float d) { damage += d; }
    void Ping() { ++pings; }
};
}  // namespace

TEST_F(DeviceTest, MessagesByNameIgnoreMissingReceiversAndWrongTypes) {
    auto& root = SceneObject::Create("root");
    auto& child = SceneObject::Create("child", &root.GetTransform());
    auto& r = root.AddComponent<Receiver>();
    // The child has no Receiver, so the message has to climb to the root to be counted.
    child.SendMessageUpwards("Damage", 2.5f);
    // If the int were converted, damage would end at 5.5 rather than 2.5.
    child.SendMessageUpwards("Damage", 3);  // an int is not a float: ignored
    root.SendMessage("Nobody");
    root.SendMessage("Ping");
    EXPECT_FLOAT_EQ(r.damage, 2.5f);
    EXPECT_EQ(r.pings, 1);
    r.Invoke("Ping", 0.5f);
    root.SetActive(false);  // delayed calls run while inactive
    // 0.6 s passes the 0.5 s delay once, so pings goes from 1 to 2.
    device_.Advance(0.6f);
    EXPECT_EQ(r.pings, 2);
}

TEST_F(DeviceTest, ReparentingKeepsTheWorldPose) {
    auto& a = SceneObject::Create("a");
    a.GetTransform().SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
    auto& b = SceneObject::Create("b");
    b.GetTransform().SetPosition({5, 0, 3});
    b.GetTransform().SetParent(&a.GetTransform());
    EXPECT_NEAR(b.GetTransform().Position().z, 3.f, 1e-4f);
    // Turned 90 degrees about y, a's local x axis points along world -z. The world offset of +3 in
    // z is therefore -3 on the local x axis.
    EXPECT_NEAR(b.GetTransform().LocalPosition().x, -3.f, 1e-4f);
    a.GetTransform().SetPosition({0, 0, 0});
    // The child follows its parent by (-5, 0, 0), from (5, 0, 3) to (0, 0, 3), so x is 0.
    EXPECT_NEAR(b.GetTransform().Position().x, -5.f + 5.f, 1e-4f);
    EXPECT_EQ(a.GetTransform().Find("b"), &b.GetTransform());
}

TEST_F(DeviceTest, AWorldRotationAndScaleReadBeforeFollowEveryLaterChange) {
    auto& top = SceneObject::Create("top");
    auto& mid = SceneObject::Create("mid", &top.GetTransform());
    auto& leaf = SceneObject::Create("leaf", &mid.GetTransform());
    Transform& t = leaf.GetTransform();
    t.SetLocalRotation(Quaternion::Euler(0, 30, 0));
    t.SetLocalScale({1, 2, 1});
    // Builds the expected world values from local ones alone, rotations multiplied from the top
    // down and scales multiplied by component, and compares them with what the leaf reports. Each
    // call also reads the world values, so a result remembered from that read and not refreshed
    // would fail the next call.
    auto expectWorld = [&](const char* what) {
        Quaternion r = top.GetTransform().LocalRotation() * mid.GetTransform().LocalRotation() * t.LocalRotation();
        Vector3 s = Vector3::Scale(Vector3::Scale(top.GetTransform().LocalScale(), mid.GetTransform().LocalScale()),
                                   t.LocalScale());
        EXPECT_LT(Quaternion::Angle(t.Rotation(), r), 1e-3f) << what;
        EXPECT_LT((t.LossyScale() - s).Magnitude(), 1e-5f) << what;
        EXPECT_LT((t.Forward() - r * Vector3::Forward()).Magnitude(), 1e-5f) << what;
    };
    expectWorld("at first");
    top.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    expectWorld("the top turned");
    mid.GetTransform().SetLocalScale({3, 1, 1});
    expectWorld("the middle scaled");
    // Two ancestors change with no read in between. The scales (1, 1, 0.5), (3, 1, 1) and (1, 2,
    // 1) multiply to (3, 2, 0.5).
    top.GetTransform().SetLocalScale({1, 1, 0.5f});
    mid.GetTransform().SetLocalRotation(Quaternion::Euler(45, 0, 0));
    expectWorld("both changed before a read");
    auto& other = SceneObject::Create("other");
    other.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 60));
    // With false the local values stay and the world pose changes. The new parent has unit scale,
    // so the leaf's world scale is its own (1, 2, 1).
    t.SetParent(&other.GetTransform(), false);
    EXPECT_LT(Quaternion::Angle(t.Rotation(), other.GetTransform().Rotation() * t.LocalRotation()), 1e-3f);
    EXPECT_LT((t.LossyScale() - Vector3{1, 2, 1}).Magnitude(), 1e-5f);
}

TEST_F(DeviceTest, UnloadThenLoadInOneFrameAndAsyncOperationsComplete) {
    Register("Menu");
    std::vector<std::string> events;
    device_.Scenes().sceneUnloaded.Add([&](Scene& s) { events.push_back("unloaded " + s.Name()); });
    device_.Scenes().sceneLoaded.Add([&](Scene& s) { events.push_back("loaded " + s.Name()); });
    // Both requests are made before the frame, and the events must come in request order: the old
    // scene goes before the new one arrives.
    auto unload = device_.Scenes().UnloadAsync("Arena");
    auto load = device_.Scenes().LoadAsync("Menu");
    EXPECT_FALSE(unload->isDone);
    Frame();
    EXPECT_TRUE(unload->isDone && load->isDone);
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Arena", "loaded Menu"}));
    EXPECT_EQ(Scenes::ActiveName(), "Menu");
}

namespace {
/// Misbehaves in one of the ways a game script can, then lets the frame go on.
class Misbehaver : public Behaviour {
public:
    // Set after AddComponent but before the first Update, so the default is not acted on when the
    // test picks the other value.
    enum What { DestroysItsTransform, ThrowsANonStandardValue } what = DestroysItsTransform;
    void Update() override {
        if (what == DestroysItsTransform) Destroy(GetTransform());
        // An int does not derive from std::exception, so a handler for that type alone would let
        // it through.
        if (what == ThrowsANonStandardValue) throw 42;
    }
};
}  // namespace

TEST_F(DeviceTest, AMisbehavingScriptFaultsWithoutEndingTheFrame) {
    for (auto what : {Misbehaver::DestroysItsTransform, Misbehaver::ThrowsANonStandardValue}) {
        SCOPED_TRACE(static_cast<int>(what));
        // The fault list outlasts the object, so it is emptied to let each round count its own two
        // faults, one for each frame.
        device_.ClearFaults();
        auto& o = SceneObject::Create("o");
        o.AddComponent<Misbehaver>().what = what;
        auto& after = o.AddComponent<Counter>();
        ASSERT_NO_THROW(Frame());
        ASSERT_NO_THROW(Frame());
        EXPECT_EQ(after.updates, 2) << "the next script still runs";
        EXPECT_EQ(device_.Faults().size(), 2u);
        // Destroying a Transform by itself is refused with a fault, since its object still needs
        // it.
        EXPECT_TRUE(o.GetTransform().Alive());
        // Removed at once, so this round's script cannot add faults to the next round.
        DestroyImmediate(o);
    }
    expectFaults_ = true;
}

TEST_F(DeviceTest, ACopyPlacedInATemplateIsInertThroughout) {
    auto part = SceneObject::CreateTemplate("Scope");
    auto& lens = SceneObject::Create("Lens", &part->GetTransform());
    lens.AddComponent<Counter>();
    auto gun = SceneObject::CreateTemplate("Rifle");
    // A copy takes its template state from its new parent. Were the copy or its child live, the
    // Counter would tick inside a template.
    SceneObject& fitted = Instantiate(*part, &gun->GetTransform());
    EXPECT_TRUE(fitted.IsTemplate());
    EXPECT_TRUE(fitted.GetTransform().GetChild(0).Object().IsTemplate());
    EXPECT_NE(gun->GetComponentInChildren<Counter>(), nullptr) << "a template's parts are found without activation";
    Frame();
    EXPECT_EQ(gun->GetComponentInChildren<Counter>()->updates, 0);
    // Without a template parent the copy is live, including the nested part, and its Counter runs
    // in the first frame.
    SceneObject& live = Instantiate(*gun);
    Frame();
    EXPECT_EQ(live.GetComponentInChildren<Counter>()->updates, 1);
}

TEST_F(DeviceTest, ATemplateLosesAComponentAtOnceAndItsCopiesNeverHadIt) {
    Log& log = hooks_;
    auto tpl = SceneObject::CreateTemplate("tpl");
    auto& kept = Add(*tpl, log, "kept");
    auto& gone = Add(*tpl, log, "gone");
    Ref<Recorder> goneRef(&gone);
    DestroyImmediate(gone);
    EXPECT_FALSE(goneRef) << "freed inside the call";
    EXPECT_EQ(tpl->GetComponents<Recorder>(), (std::vector<Recorder*>{&kept}));
    EXPECT_TRUE(log.empty()) << "a template's components run no hooks, not even when destroyed";
    // The copied Recorder keeps the log and id of its source, so its hooks show up under "kept".
    auto& copy = Instantiate(*tpl);
    EXPECT_EQ(copy.GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(log, (Log{"kept:Awake", "kept:OnEnable"}));
}

TEST_F(DeviceTest, AnEventListsTheOwnersOfItsLiveSubscribersInCallOrder) {
    auto& a = SceneObject::Create("a").AddComponent<Recorder>();
    auto& b = SceneObject::Create("b").AddComponent<Recorder>();
    Event<void()> ev;
    // b subscribes first although a was created first, so the list has to follow subscription
    // order. The third subscriber has no owner and is listed as null.
    ev.Add(&b, &Recorder::Start);
    ev.Add(&a, [] {});
    ev.Add([] {});
    EXPECT_EQ(ev.Owners(), (std::vector<const Entity*>{&b, &a, nullptr}));
    Destroy(b.Object());
    Frame();
    EXPECT_EQ(ev.Owners(), (std::vector<const Entity*>{&a, nullptr})) << "a destroyed owner is skipped";
}

namespace {
/// An interface that sits beside Component in a class's bases.
class Shootable {
public:
    virtual ~Shootable() = default;
};
// Shootable is a second base and may lie at a different address from the Component part, so a
// lookup by interface must adjust the pointer and not merely reinterpret it.
class Barrel : public Component, public Shootable {};
class RedBarrel : public Barrel {};
}  // namespace

TEST_F(DeviceTest, ComponentsAreFoundByTheirClassAndEveryBase) {
    auto& o = SceneObject::Create("yard");
    auto& red = o.AddComponent<RedBarrel>();
    auto& plain = o.AddComponent<Barrel>();
    // Asked twice over, so that the second answer comes from what the first one learned.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(o.GetComponent<RedBarrel>(), &red);
        // A RedBarrel is also a Barrel and was added first, so it wins over the plain one.
        EXPECT_EQ(o.GetComponent<Barrel>(), &red);
        EXPECT_EQ(o.GetComponents<Barrel>(), (std::vector<Barrel*>{&red, &plain}));
        EXPECT_EQ(o.GetComponents<RedBarrel>(), (std::vector<RedBarrel*>{&red}));
        EXPECT_EQ(o.GetComponent<Shootable>(), static_cast<Shootable*>(&red));
        EXPECT_EQ(o.GetComponent<Transform>(), &o.GetTransform());
        EXPECT_EQ(o.GetComponent<Counter>(), nullptr);
    }
    auto& copy = Instantiate(o);
    // Copying must keep the most derived class; a copy made as a plain Barrel would fail this
    // lookup.
    EXPECT_NE(copy.GetComponent<RedBarrel>(), nullptr);
    EXPECT_EQ(copy.GetComponents<Barrel>().size(), 2u);
    EXPECT_EQ(copy.GetComponent<Transform>(), &copy.GetTransform());
}

}  // namespace lifecycle_test
