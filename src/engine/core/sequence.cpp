/*
 * Builds the waits that sequences suspend on and runs the scheduler that resumes them. A started
 * sequence enters a list of additions, joins the main list at the next tick, and is resumed when
 * its segment, its owner and its innermost wait allow it. Waits are stamped from the current
 * device's clock when they are created and compared with that clock at each tick. While a tick is
 * running, a kill only marks an entry; the outermost tick destroys the marked and finished ones at
 * its end, so a sequence can kill itself or others.
 */
#include "engine/core/sequence.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/scene/object.h"

namespace engine {

// Runs inside the handler for the escaped exception, so the bare throw below raises it again just
// to read its message. Returning normally takes the coroutine to its final suspend point; a parent
// awaiting it then goes on as if the child had ended.
void Sequence::promise_type::unhandled_exception() {
    faulted = true;
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (Device* d = Device::CurrentOrNull()) d->Fault("sequence: " + what);
}

namespace {
// Needs a current device. The stamped frame lets timed and predicate waits refuse to end in the
// frame that created them.
Wait Make(Wait::Kind k) {
    Wait w;
    w.kind = k;
    w.frame = Device::Current().Time().Frame();
    return w;
}
}  // namespace

Wait Seconds(double seconds) {
    Wait w = Make(Wait::Seconds);
    // The deadline is fixed here, when the wait is created, and a negative time counts as 0.
    w.until = Device::Current().Time().Time() + std::max(0.0, seconds);
    return w;
}
Wait RealSeconds(double seconds) {
    Wait w = Make(Wait::RealSeconds);
    w.until = Device::Current().Time().UnscaledTime() + std::max(0.0, seconds);
    return w;
}
Wait NextFrame() { return Frames(1); }
Wait Frames(int count) {
    Wait w = Make(Wait::Frames);
    // At least one frame: created in frame 10, Frames(3) is due at frame 13, and Frames(0) at
    // frame 11.
    w.frame += std::max(1, count);
    return w;
}
Wait EndOfFrame() { return Make(Wait::EndOfFrame); }
Wait FixedStep() { return Make(Wait::FixedStep); }
Wait Until(std::function<bool()> predicate) {
    Wait w = Make(Wait::Until);
    w.predicate = std::move(predicate);
    return w;
}

struct Scheduler::Entry {
    std::uint64_t id;
    Sequence seq;
    Lifetime lifetime = Lifetime::Free;
    Ref<Entity> owner;
    bool hasOwner = false;
    Ref<SceneObject> ownerObject;
    std::uint32_t deactivations = 0;
    std::string tag;
    Segment segment = Segment::Update;
    bool killed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

namespace {
SceneObject* ObjectOf(const Entity& e) {
    if (auto* o = dynamic_cast<const SceneObject*>(&e)) return const_cast<SceneObject*>(o);
    if (auto* c = dynamic_cast<const Component*>(&e)) return c->ObjectOrNull();
    return nullptr;
}
}  // namespace

SequenceHandle Scheduler::Run(Sequence s, Lifetime lifetime, const Entity* owner, std::string tag, Segment segment) {
    // The first step ran when the sequence function was called, so it may already have ended; the
    // caller then gets an empty handle.
    if (s.Done()) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->seq = std::move(s);
    e->tag = std::move(tag);
    e->segment = segment;
    std::uint64_t id = e->id;
    added_.push_back(std::move(e));
    // Must follow the push, because Bind finds the entry by id in the lists. With no owner the
    // lifetime argument is not stored and the entry stays Free.
    if (owner) Bind(id, lifetime, *owner);
    return SequenceHandle(this, id);
}

// An entry has one owner: binding again replaces the earlier owner and lifetime and takes a new
// deactivation count. An owner that is neither a scene object nor a component on one leaves
// `ownerObject` null, which ends the two activity lifetimes at their next test.
void Scheduler::Bind(std::uint64_t id, Lifetime lifetime, const Entity& owner) {
    auto bind = [&](Entry& e) {
        e.lifetime = lifetime;
        e.owner = Ref<Entity>(const_cast<Entity*>(&owner));
        e.hasOwner = true;
        SceneObject* o = ObjectOf(owner);
        e.ownerObject = o;
        e.deactivations = o ? o->DeactivationCount() : 0;
    };
    for (auto& e : entries_)
        if (e->id == id && !e->killed) bind(*e);
    for (auto& e : added_)
        if (e->id == id && !e->killed) bind(*e);
}

bool Scheduler::Running(std::uint64_t id) const {
    if (id == 0) return false;
    for (auto& e : entries_)
        if (e->id == id) return !e->killed && !e->seq.Done();
    for (auto& e : added_)
        if (e->id == id) return !e->killed && !e->seq.Done();
    return false;
}

void Scheduler::Kill(std::uint64_t id) {
    if (id == 0) return;
    for (auto& e : entries_)
        if (e->id == id) e->killed = true;
    for (auto& e : added_)
        if (e->id == id) e->killed = true;
    // During a tick the entry may be the very sequence that called this, and erasing it would
    // destroy a running coroutine frame. The mark is enough until Sweep.
    if (!ticking_) {
        std::erase_if(entries_, [](auto& e) { return e->killed; });
        std::erase_if(added_, [](auto& e) { return e->killed; });
    }
}

int Scheduler::KillTag(const std::string& tag) {
    int n = 0;
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list) {
            // Entries already marked are skipped, so a second call in the same tick does not count
            // them again.
            if (!e->killed && e->tag == tag) {
                e->killed = true;
                ++n;
            }
        }
    }
    if (!ticking_) {
        std::erase_if(entries_, [](auto& e) { return e->killed; });
        std::erase_if(added_, [](auto& e) { return e->killed; });
    }
    return n;
}

void Scheduler::KillOwned(const Entity& owner) {
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list) {
            // Matches through the weak reference, so this has to run while the owner is still
            // alive; afterwards Get() gives null and nothing matches. The lifetime plays no part:
            // a Free sequence with this owner is ended too.
            if (e->hasOwner && e->owner.Get() == &owner) e->killed = true;
        }
    }
    if (!ticking_) {
        std::erase_if(entries_, [](auto& e) { return e->killed; });
        std::erase_if(added_, [](auto& e) { return e->killed; });
    }
}

void Scheduler::KillOwned(const Entity& owner, std::string_view tag) {
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list) {
            if (e->hasOwner && e->owner.Get() == &owner && e->tag == tag) e->killed = true;
        }
    }
    if (!ticking_) {
        std::erase_if(entries_, [](auto& e) { return e->killed; });
        std::erase_if(added_, [](auto& e) { return e->killed; });
    }
}

void Scheduler::KillAll() {
    for (auto& e : entries_) e->killed = true;
    for (auto& e : added_) e->killed = true;
    if (!ticking_) {
        // Destroying a frame can run destructors that start or kill sequences: move out first.
        auto a = std::move(entries_);
        auto b = std::move(added_);
        // Emptied before `a` and `b` are destroyed, so sequences started by those destructors are
        // kept.
        entries_.clear();
        added_.clear();
    }
}

int Scheduler::Count() const {
    int n = 0;
    for (auto& e : entries_) n += !e->killed && !e->seq.Done();
    for (auto& e : added_) n += !e->killed && !e->seq.Done();
    return n;
}

bool Scheduler::OwnerGone(const Entry& e) const {
    // `hasOwner` is needed because a Ref to a destroyed owner reads as null, just like one that
    // was never set.
    if (!e.hasOwner || e.lifetime == Lifetime::Free) return false;
    if (!e.owner) return true;
    if (e.lifetime == Lifetime::UntilInactive || e.lifetime == Lifetime::WhileActive) {
        SceneObject* o = e.ownerObject.Get();
        if (!o || !o->ActiveInHierarchy()) return true;
        // Catches a hide and show between two tests: bound at count 2, the object is active again
        // but its count is now 3, so the sequence ends.
        if (e.lifetime == Lifetime::WhileActive && o->DeactivationCount() != e.deactivations) return true;
    }
    return false;
}

void Scheduler::Resume(Entry& e, bool endOfFrame) {
    // Find the innermost sequence: a sequence awaiting another one is resumed through it.
    auto h = e.seq.handle_;
    while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
    Wait& w = h.promise().wait;
    Clock& clock = Device::Current().Time();
    bool ready = false;
    switch (w.kind) {
        case Wait::None:
            ready = true;
            break;
        case Wait::Seconds:
            // The small tolerance absorbs rounding in the clock sums. The frame test makes
            // Seconds(0) wait for the next frame, although its deadline has already been reached.
            ready = clock.Time() >= w.until - 1e-9 && clock.Frame() > w.frame;
            break;
        case Wait::RealSeconds:
            ready = clock.UnscaledTime() >= w.until - 1e-9 && clock.Frame() > w.frame;
            break;
        case Wait::Frames:
            ready = clock.Frame() >= w.frame;
            break;
        case Wait::EndOfFrame:
            ready = endOfFrame;
            break;
        case Wait::FixedStep:
            ready = clock.InFixedStep();
            break;
        case Wait::Until:
            // The predicate is called only from the frame after the wait began, and an empty one
            // counts as true.
            ready = clock.Frame() > w.frame && (!w.predicate || w.predicate());
            break;
        case Wait::Child:
            ready = true;
            break;
    }
    if (w.kind == Wait::EndOfFrame && !endOfFrame) return;
    if (w.kind == Wait::FixedStep && !clock.InFixedStep()) return;
    if (!ready) return;
    // Cleared first, because the next co_await stores its own wait during the call below. A child
    // that ends passes control to its parent within that call and is then destroyed, so neither
    // `w` nor `h` may be used afterwards.
    w = Wait{};
    h.resume();
}

void Scheduler::Sweep() {
    // Frames are destroyed after the walk, outside the entry list: their destructors may start
    // or kill sequences.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries_)
        if (e->killed || e->seq.Done()) dead.push_back(std::move(e));
    // Moving entries into `dead` left null pointers in the list; they go before `dead` is
    // destroyed on return.
    std::erase_if(entries_, [](auto& e) { return !e; });
}

void Scheduler::Tick(Segment segment) {
    // Sequences started during the walk wait in `added_` until the next tick, end-of-frame ticks
    // included.
    for (auto& e : added_) entries_.push_back(std::move(e));
    added_.clear();
    ++ticking_;
    Device& d = Device::Current();
    bool fixed = d.Time().InFixedStep();
    // Walks by index because a nested tick may append to the list. `e` stays valid, since each
    // entry has its own allocation and is not erased before the outermost tick ends.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.killed || e.seq.Done()) continue;
        if (OwnerGone(e)) {
            e.killed = true;
            continue;
        }
        auto h = e.seq.handle_;
        while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
        Wait::Kind k = h.promise().wait.kind;
        // In a fixed step, a FixedStep wait is due whatever the entry's segment; other waits need
        // a FixedUpdate entry and a FixedUpdate tick. Thus an Update sequence can wait for one
        // fixed step and return to Update with its next Seconds wait.
        bool due = fixed ? (k == Wait::FixedStep ||
                            (segment == Segment::FixedUpdate && e.segment == segment && k != Wait::EndOfFrame))
                         : (e.segment == segment && k != Wait::FixedStep && k != Wait::EndOfFrame);
        if (!due) continue;
        d.Guard("sequence", [&] { Resume(e, false); });
    }
    --ticking_;
    if (!ticking_) Sweep();
}

void Scheduler::TickEndOfFrame() {
    for (auto& e : added_) entries_.push_back(std::move(e));
    added_.clear();
    ++ticking_;
    Device& d = Device::Current();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.killed || e.seq.Done()) continue;
        auto h = e.seq.handle_;
        while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
        // Tested before the owner, so entries with other waits are left alone here; the segment
        // does not matter.
        if (h.promise().wait.kind != Wait::EndOfFrame) continue;
        if (OwnerGone(e)) {
            e.killed = true;
            continue;
        }
        d.Guard("sequence", [&] { Resume(e, true); });
    }
    --ticking_;
    if (!ticking_) Sweep();
}

bool SequenceHandle::Running() const { return scheduler_ && scheduler_->Running(id_); }
void SequenceHandle::Kill() {
    if (scheduler_) scheduler_->Kill(id_);
}
SequenceHandle& SequenceHandle::CancelWith(const Entity& owner) {
    if (scheduler_) scheduler_->Bind(id_, Lifetime::UntilDestroyed, owner);
    return *this;
}
SequenceHandle& SequenceHandle::CancelWithDisable(const Entity& owner) {
    if (scheduler_) scheduler_->Bind(id_, Lifetime::UntilInactive, owner);
    return *this;
}

namespace Timing {
SequenceHandle Run(Sequence s, Segment segment) {
    return Device::Current().Sequences().Run(std::move(s), Lifetime::Free, nullptr, {}, segment);
}
SequenceHandle Run(Sequence s, std::string tag) {
    return Device::Current().Sequences().Run(std::move(s), Lifetime::Free, nullptr, std::move(tag));
}
void Kill(SequenceHandle& h) { h.Kill(); }
int KillTag(const std::string& tag) { return Device::Current().Sequences().KillTag(tag); }
void KillAll() { Device::Current().Sequences().KillAll(); }

namespace {
// Parameters are taken by value so that the action lives in the coroutine frame until it is
// called. The first step runs up to the wait, so the delay counts from the call.
Sequence CallLater(double delay, std::function<void()> action) {
    co_await Seconds(delay);
    action();
}
}  // namespace

SequenceHandle CallDelayed(float delay, std::function<void()> action, const Entity* owner, Lifetime lifetime) {
    if (delay <= 0) {
        // Runs before returning, whatever the owner's state, and the empty handle makes a later
        // CancelWith do nothing.
        action();
        return {};
    }
    return Device::Current().Sequences().Run(CallLater(delay, std::move(action)), lifetime, owner);
}
}  // namespace Timing

}  // namespace engine
