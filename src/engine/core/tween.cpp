/*
 * Animates values over time: a factory call stores a State with two closures, one that reads the
 * start value and one that writes the value for a given progress. New entries wait in a pending
 * list until Tick moves them to the running list, so callbacks can make tweens while Tick walks. A
 * step turns elapsed time into linear progress, passes it through Evaluate and hands the result to
 * the writing closure. Handles hold an id and look the entry up again at each call. Ending a tween
 * sets a flag, and Tick frees flagged entries after its loop.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/device.h"
#include "engine/math/mathf.h"
#include "engine/scene/object.h"

namespace engine {

// The Back and Elastic curves leave 0..1 on the way: InBack at 0.5 gives 0.25 * (1.35079 -
// 1.70158), about -0.088. Code that takes the result must accept values below 0 and above 1.
float Evaluate(Ease ease, float t) {
    using Mathf::PI;
    constexpr float kBack = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives -1 + 2.5 *
            // 0.75 = 0.875.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::InSine:
            return 1 - std::cos(t * PI / 2);
        case Ease::OutSine:
            return std::sin(t * PI / 2);
        case Ease::InOutSine:
            return -0.5f * (std::cos(PI * t) - 1);
        case Ease::InElastic:
            if (t <= 0 || t >= 1) return t;
            return -std::pow(2.f, 10 * (t - 1)) * std::sin((t - 1.075f) * (2 * PI) / 0.3f);
        case Ease::OutElastic:
            // The formula does not quite land on the end: at t = 1 it would give about 1.0005, so
            // the ends are returned as they are.
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.f, -10 * t) * std::sin((t - 0.075f) * (2 * PI) / 0.3f) + 1;
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::InOutBack: {
            float s = kBack * 1.525f;
            // u runs over 0..2. Below 1 it is the first half; from 1 on it is shifted to -1..0 for
            // the mirrored half, and both halves give 0.5 where they meet.
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
    }
    return t;
}

struct Tweens::State {
    std::uint64_t id;
    Ref<Entity> target;
    // delay is the time still to wait and counts down to 0; elapsed counts within the current
    // pass, not over the whole run.
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::Linear;
    int pingPong = -1;  ///< -1: none; 0: for ever; n: there and back n times
    int loops = 1;      ///< 0: for ever
    int pass = 0;       ///< passes finished
    // done is final: Find and Tick skip a flagged entry until the sweep at the end of Tick frees
    // it.
    bool ignoreTimeScale = false, paused = false, started = false, done = false;
    std::function<void()> begin, onStart, onComplete;
    std::function<void(float)> apply, onUpdate;
};

// Defined here because the lists hold unique_ptr<State>, and State is a complete type only in this
// source.
Tweens::Tweens() = default;
Tweens::~Tweens() = default;

TweenHandle Tweens::Add(const Entity& target, float duration, std::function<void()> begin,
                        std::function<void(float)> apply) {
    auto s = std::make_unique<State>();
    s->id = nextId_++;
    // The entry watches its target through a Ref, which Tick tests before each step. The
    // const_cast only serves the Ref constructor's pointer type.
    s->target = Ref<Entity>(const_cast<Entity*>(&target));
    s->duration = std::max(0.f, duration);
    s->begin = std::move(begin);
    s->apply = std::move(apply);
    // Read before the move below, which leaves s null.
    std::uint64_t id = s->id;
    added_.push_back(std::move(s));
    return TweenHandle(this, id);
}

TweenHandle Tweens::Value(const Entity& target, float from, float to, float duration, std::function<void(float)> set) {
    // The start is fixed when the tween is made, so no begin closure is needed. Progress outside
    // 0..1 carries the value past from or to.
    return Add(target, duration, nullptr, [=, set = std::move(set)](float t) { set(from + (to - from) * t); });
}

namespace {
template <class V, class Get, class Set, class Mix>
TweenHandle TransformTween(Tweens& tw, Transform& t, V to, float duration, Get get, Set set, Mix mix) {
    // begin and apply are separate closures, so the start value lives in shared storage: begin
    // fills it at the first step and apply reads it at that step and later ones.
    auto from = std::make_shared<V>();
    Ref<Transform> ref(&t);
    // The transform itself is the target, so CancelAll and IsTweening find this tween when given
    // the transform, as they compare addresses.
    return tw.Add(
        t, duration, [=] { *from = get(*ref); }, [=](float k) { set(*ref, mix(*from, to, k)); });
}
Vector3 MixV(Vector3 a, Vector3 b, float k) { return Vector3::LerpUnclamped(a, b, k); }
float MixF(float a, float b, float k) { return a + (b - a) * k; }
}  // namespace

TweenHandle Tweens::Move(Transform& t, Vector3 to, float duration) {
    return TransformTween(
        *this, t, to, duration, [](Transform& x) { return x.Position(); },
        [](Transform& x, Vector3 v) { x.SetPosition(v); }, MixV);
}

TweenHandle Tweens::MoveLocal(Transform& t, Vector3 to, float duration) {
    return TransformTween(
        *this, t, to, duration, [](Transform& x) { return x.LocalPosition(); },
        [](Transform& x, Vector3 v) { x.SetLocalPosition(v); }, MixV);
}

namespace {
/// Moves one local axis (0 x, 1 y, 2 z) and leaves the others as they are at each step.
TweenHandle MoveLocalAxis(Tweens& tw, Transform& t, int axis, float to, float duration) {
    return TransformTween(
        tw, t, to, duration, [axis](Transform& x) { return x.LocalPosition()[axis]; },
        [axis](Transform& x, float v) {
            // The position is read afresh at each step, so an x tween and a y tween can run on one
            // transform without undoing each other.
            Vector3 p = x.LocalPosition();
            p[axis] = v;
            x.SetLocalPosition(p);
        },
        MixF);
}
}  // namespace

TweenHandle Tweens::MoveLocalX(Transform& t, float to, float duration) {
    return MoveLocalAxis(*this, t, 0, to, duration);
}

TweenHandle Tweens::MoveLocalY(Transform& t, float to, float duration) {
    return MoveLocalAxis(*this, t, 1, to, duration);
}

TweenHandle Tweens::Scale(Transform& t, Vector3 to, float duration) {
    return TransformTween(
        *this, t, to, duration, [](Transform& x) { return x.LocalScale(); },
        [](Transform& x, Vector3 v) { x.SetLocalScale(v); }, MixV);
}

TweenHandle Tweens::RotateLocal(Transform& t, Vector3 toEuler, float duration) {
    auto from = std::make_shared<Quaternion>();
    Ref<Transform> ref(&t);
    Quaternion to = Quaternion::Euler(toEuler);
    // The end is an orientation, not an amount of turn: 360 degrees about an axis ends where 0
    // does. RotateAround is the one that makes whole turns.
    return Add(
        t, duration, [=] { *from = ref->LocalRotation(); },
        [=](float k) { ref->SetLocalRotation(Quaternion::SlerpUnclamped(*from, to, k)); });
}

TweenHandle Tweens::RotateAround(Transform& t, Vector3 axis, float degrees, float duration) {
    auto from = std::make_shared<Quaternion>();
    Ref<Transform> ref(&t);
    // The angle is scaled by progress instead of blending two orientations, so 720 degrees really
    // turns twice. Multiplying on the right of the start rotation makes the axis local.
    return Add(
        t, duration, [=] { *from = ref->LocalRotation(); },
        [=](float k) { ref->SetLocalRotation(*from * Quaternion::AngleAxis(degrees * k, axis)); });
}

TweenHandle Tweens::MoveSpline(Transform& t, std::vector<Vector3> pts, float duration, bool local) {
    Ref<Transform> ref(&t);
    return Add(t, duration, nullptr, [=](float k) {
        if (pts.size() < 4) return;
        std::size_t segments = pts.size() - 3;
        // With 5 points there are 2 segments: k = 0.75 gives f = 1.5, so i = 1 and u = 0.5,
        // between pts[2] and pts[3]. Clamping holds an overshooting ease at the path's ends.
        float f = Mathf::Clamp01(k) * static_cast<float>(segments);
        // At k = 1, f equals the segment count; the min keeps the last segment with u = 1, so
        // pts[i + 3] stays in range.
        std::size_t i = std::min(static_cast<std::size_t>(f), segments - 1);
        float u = f - static_cast<float>(i);
        Vector3 p0 = pts[i], p1 = pts[i + 1], p2 = pts[i + 2], p3 = pts[i + 3];
        Vector3 p = (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * (u * u) +
                     (p1 * 3.f - p0 - p2 * 3.f + p3) * (u * u * u)) *
                    0.5f;
        if (local) {
            ref->SetLocalPosition(p);
        } else {
            ref->SetPosition(p);
        }
    });
}

// Searches both lists, so a handle can be configured before the first Tick has moved its entry.
// Finished and cancelled entries count as not found.
Tweens::State* Tweens::Find(std::uint64_t id) const {
    for (auto* list : {&live_, &added_}) {
        for (auto& s : *list) {
            if (s->id == id && !s->done) return s.get();
        }
    }
    return nullptr;
}

void Tweens::Cancel(std::uint64_t id) {
    // Flags without erasing, so a callback may cancel a tween while Tick is walking the list.
    if (State* s = Find(id)) s->done = true;
}

void Tweens::CancelAll(const Entity& target) {
    for (auto* list : {&live_, &added_}) {
        for (auto& s : *list) {
            if (s->target.Get() == &target) s->done = true;
        }
    }
}

bool Tweens::Running(std::uint64_t id) const { return Find(id) != nullptr; }

bool Tweens::IsTweening(const Entity& target) const {
    for (auto* list : {&live_, &added_}) {
        for (auto& s : *list) {
            if (!s->done && s->target.Get() == &target) return true;
        }
    }
    return false;
}

// Paused and delayed tweens are counted too, since just the done flag excludes an entry.
int Tweens::Count() const {
    int n = 0;
    for (auto* list : {&live_, &added_})
        for (auto& s : *list) n += !s->done;
    return n;
}

void Tweens::Tick(float scaledDt, float unscaledDt) {
    // Pending entries join before the loop. What a callback adds goes to added_ and takes its
    // first step at the next Tick, so live_ does not grow during the walk.
    for (auto& s : added_) live_.push_back(std::move(s));
    added_.clear();
    Device& d = Device::Current();
    for (std::size_t i = 0; i < live_.size(); ++i) {
        State& s = *live_[i];
        // A paused tween gets no time at all, so its delay stands still as well.
        if (s.done || s.paused) continue;
        if (!s.target) {
            s.done = true;  // the target is gone: end silently
            continue;
        }
        float dt = s.ignoreTimeScale ? unscaledDt : scaledDt;
        if (s.delay > 0) {
            s.delay -= dt;
            if (s.delay > 0) continue;
            // The part of the frame beyond the delay goes to the tween: 0.1 s left and a step of
            // 0.25 s give it 0.15 s.
            dt = -s.delay;
            s.delay = 0;
        }
        d.Guard("tween", [&] {
            if (!s.started) {
                // Set before the hooks, so they run at most once. onStart comes before begin, so a
                // position it sets becomes the start value.
                s.started = true;
                if (s.onStart) s.onStart();
                if (s.begin) s.begin();
            }
            s.elapsed += dt;
            bool passOver = s.duration <= 0 || s.elapsed >= s.duration;
            // A zero duration must not reach the division; it counts as a complete pass.
            float linear = s.duration <= 0 ? 1.f : std::min(1.f, s.elapsed / s.duration);
            // Odd passes of a ping-pong run backwards.
            bool backwards = s.pingPong >= 0 && (s.pass % 2 == 1);
            float k = Evaluate(s.ease, backwards ? 1.f - linear : linear);
            // Overrides the curve, whose result may be off by rounding. A backward pass ends at 0,
            // the start value.
            if (passOver) k = backwards ? 0.f : 1.f;  // the exact end value
            if (s.apply) s.apply(k);
            if (s.onUpdate) s.onUpdate(k);
            if (!passOver) return;
            ++s.pass;
            // Time beyond the end is carried over, so loops don't drift: 1.1 s into a 1 s pass
            // leaves 0.1 s. At most one pass ends per Tick.
            s.elapsed = s.duration > 0 ? s.elapsed - s.duration : 0;
            bool finished;
            if (s.pingPong >= 0) {
                // There and back is two passes: a count of 2 ends after 4, at the start value. In
                // ping-pong mode loops is not consulted.
                finished = s.pingPong > 0 && s.pass >= s.pingPong * 2;
            } else {
                // Each pass begins from the value read at the first step, not from where the last ended.
                finished = s.loops > 0 && s.pass >= s.loops;
            }
            if (finished) {
                // Set before the hook, so within onComplete the tween already reads as not
                // running.
                s.done = true;
                if (s.onComplete) s.onComplete();
            }
        });
    }
    std::erase_if(live_, [](auto& s) { return s->done; });
}

TweenHandle& TweenHandle::SetEase(Ease e) {
    // Find gives null for an ended tween, and a default handle has no Tweens at all; both make the
    // call do nothing. The other setters follow the same pattern.
    if (auto* s = tweens_ ? tweens_->Find(id_) : nullptr) s->ease = e;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Replaces the time still to wait. On a tween already under way it holds the motion for that
    // long, and elapsed is kept.
    if (auto* s = tweens_ ? tweens_->Find(id_) : nullptr) s->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetLoopPingPong(int count) {
    // A negative count becomes 0 and so repeats for ever; SetLoops does the same.
    if (auto* s = tweens_ ? tweens_->Find(id_) : nullptr) s->pingPong = std::max(0, count);
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int count) {
    if (auto* s = tweens_ ? tweens_->Find(id_) : nullptr) s->loops = std::max(0, count);
    return *this;
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool on) {
    if (auto* s = tweens_ ? tweens_->Find(id_) : nullptr) s->ignoreTimeScale = on;
    return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> f) {
    if (auto* s = tweens_ ? tweens_->Find(id_) : nullptr) s->onStart = std::move(f);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> f) {
    if (auto* s = tweens_ ? tweens_->Find(id_) : nullptr) s->onUpdate = std::move(f);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> f) {
    if (auto* s = tweens_ ? tweens_->Find(id_) : nullptr) s->onComplete = std::move(f);
    return *this;
}
void TweenHandle::Cancel() {
    if (tweens_) tweens_->Cancel(id_);
}
void TweenHandle::Pause() {
    if (auto* s = tweens_ ? tweens_->Find(id_) : nullptr) s->paused = true;
}
void TweenHandle::Resume() {
    if (auto* s = tweens_ ? tweens_->Find(id_) : nullptr) s->paused = false;
}
bool TweenHandle::Running() const { return tweens_ && tweens_->Running(id_); }

Tweens& Tweening() { return Device::Current().Tweening(); }

}  // namespace engine
