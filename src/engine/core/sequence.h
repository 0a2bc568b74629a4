#pragma once
// Timed sequences as C++20 coroutines.
//
//   engine::Sequence Blink(Ref<Image> image, float period) {   // parameters by value
//       for (;;) {
//           image->SetEnabled(!image->Enabled());
//           co_await engine::Seconds(period);
//       }
//   }
//   handle = engine::Timing::Run(Blink(image, 0.5f)).CancelWith(Object());
//
// Calling a sequence function runs its first step at once, up to its first wait. The scheduler
// then resumes it when the wait is over. Waits: Seconds (scaled game time; 0 resumes next frame),
// RealSeconds, NextFrame, Frames(n), EndOfFrame, Until(predicate), or another sequence, which
// runs as a part of this one. A throw ends only the sequence and is logged as a fault.
//
// Lifetimes, tested each time a sequence is about to resume:
//   Free            runs until it ends or is killed
//   UntilDestroyed  also ends when its owner is destroyed; it keeps running while inactive
//   UntilInactive   also ends when its owner is inactive at that moment (a hide and show in
//                   between does not end it)
//   WhileActive     ends at any deactivation of its owner, even one undone before the test:
//                   sequences that a behaviour starts for itself
// Never write a capturing lambda as a coroutine: its captures die before the sequence does.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Entity;
class SceneObject;
class Component;
class Scheduler;

enum class Lifetime { Free, UntilDestroyed, UntilInactive, WhileActive };
/// Where in the frame a sequence resumes.
enum class Segment { Update, LateUpdate, FixedUpdate };

/// What a suspended sequence waits for.
struct Wait {
    enum Kind { None, Seconds, RealSeconds, Frames, EndOfFrame, Until, Child, FixedStep };
    Kind kind = None;
    double until = 0;        ///< Seconds, RealSeconds: clock value to reach
    std::int64_t frame = 0;  ///< Frames: frame number to reach; others: frame when it waited
    std::function<bool()> predicate;
};

class Sequence {
public:
    struct promise_type {
        Wait wait;
        std::coroutine_handle<promise_type> child;  ///< the sequence this one awaits
        std::coroutine_handle<> continuation;       ///< the sequence awaiting this one
        bool faulted = false;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        /// co_await another sequence: it runs as part of this one.
        struct ChildAwaiter;
        ChildAwaiter await_transform(Sequence s);
        /// co_await a wait.
        struct WaitAwaiter {
            Wait w;
            bool await_ready() const { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) {
                h.promise().wait = std::move(w);
                h.promise().child = {};
            }
            void await_resume() {}
        };
        WaitAwaiter await_transform(Wait w) { return WaitAwaiter{std::move(w)}; }
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    bool Done() const { return !handle_ || handle_.done(); }

private:
    friend class Scheduler;
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

struct Sequence::promise_type::ChildAwaiter {
    Sequence child;
    std::coroutine_handle<promise_type> parent = {};
    bool await_ready() const { return !child.handle_ || child.handle_.done(); }
    void await_suspend(std::coroutine_handle<promise_type> p) {
        parent = p;
        p.promise().child = child.handle_;
        p.promise().wait = {Wait::Child};
        child.handle_.promise().continuation = p;
    }
    void await_resume() {
        if (parent) parent.promise().child = {};
    }
};

inline Sequence::promise_type::ChildAwaiter Sequence::promise_type::await_transform(Sequence s) {
    return ChildAwaiter{std::move(s)};
}

// ---- waits ----
Wait Seconds(double seconds);
Wait RealSeconds(double seconds);
Wait NextFrame();
Wait Frames(int count);
Wait EndOfFrame();
Wait FixedStep();
Wait Until(std::function<bool()> predicate);

/// A running sequence, or nothing. Killing a stale or empty handle is harmless.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool Running() const;
    void Kill();
    /// Binds the sequence to `owner`: it ends once the owner is destroyed.
    SequenceHandle& CancelWith(const Entity& owner);
    /// Ends once the owner is destroyed or deactivated.
    SequenceHandle& CancelWithDisable(const Entity& owner);
    std::uint64_t Id() const { return id_; }
    bool operator==(const SequenceHandle& o) const { return id_ == o.id_; }
    explicit operator bool() const { return Running(); }

private:
    friend class Scheduler;
    SequenceHandle(Scheduler* s, std::uint64_t id) : scheduler_(s), id_(id) {}
    Scheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

/// The device's frame scheduler. It is tied to no scene and survives scene loads.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    /// Takes a sequence whose first step has run; returns its handle (empty if it already ended).
    SequenceHandle Run(Sequence s, Lifetime lifetime = Lifetime::Free, const Entity* owner = nullptr,
                       std::string tag = {}, Segment segment = Segment::Update);
    bool Running(std::uint64_t id) const;
    void Kill(std::uint64_t id);
    /// Ends every sequence with this tag; returns how many.
    int KillTag(const std::string& tag);
    /// Ends every sequence owned by `owner`.
    void KillOwned(const Entity& owner);
    /// Ends every sequence owned by `owner` that has this tag.
    void KillOwned(const Entity& owner, std::string_view tag);
    void KillAll();
    void Bind(std::uint64_t id, Lifetime lifetime, const Entity& owner);
    int Count() const;

    // ---- driven by the device ----
    void Tick(Segment segment);
    void TickEndOfFrame();

private:
    struct Entry;
    void Resume(Entry& e, bool endOfFrame);
    bool OwnerGone(const Entry& e) const;
    void Sweep();
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> added_;
    std::uint64_t nextId_ = 1;
    int ticking_ = 0;
};

/// The current device's scheduler.
namespace Timing {
SequenceHandle Run(Sequence s, Segment segment = Segment::Update);
SequenceHandle Run(Sequence s, std::string tag);
void Kill(SequenceHandle& h);
int KillTag(const std::string& tag);
void KillAll();
/// Calls `action` after `delay` seconds (at once when delay <= 0), bound to `owner`'s life.
SequenceHandle CallDelayed(float delay, std::function<void()> action, const Entity* owner = nullptr,
                           Lifetime lifetime = Lifetime::Free);
}  // namespace Timing

}  // namespace engine
