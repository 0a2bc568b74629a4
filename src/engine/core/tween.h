#pragma once
// Tweens: values that move from one end to the other over a time, with an ease. A tween belongs
// to a target entity and ends silently with it; it runs while the target is inactive. Its start
// hook fires at its first step (after the delay), not when it is made; cancelling fires nothing;
// a zero duration reaches the end at the first step; the last step sets the exact end value.
// Several tweens may drive one target, or one value.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class Transform;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InElastic,
    OutElastic,
    InBack,
    OutBack,
    InOutBack,
};
/// Eased progress for linear progress t in 0..1.
float Evaluate(Ease ease, float t);

class Tweens;

/// A tween being set up or running; every setter returns the handle for chaining. A handle of a
/// finished or cancelled tween ignores every call.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle& SetEase(Ease e);
    TweenHandle& SetDelay(float seconds);
    /// Goes to the end and back `count` times (0: for ever).
    TweenHandle& SetLoopPingPong(int count);
    /// Restarts from the beginning `count` times in all (0: for ever).
    TweenHandle& SetLoops(int count);
    /// Runs on unscaled time, so it moves while the game is paused.
    TweenHandle& SetIgnoreTimeScale(bool on = true);
    TweenHandle& OnStart(std::function<void()> f);
    TweenHandle& OnUpdate(std::function<void(float)> f);  ///< eased progress 0..1
    TweenHandle& OnComplete(std::function<void()> f);
    void Cancel();
    void Pause();
    void Resume();
    bool Running() const;
    std::uint64_t Id() const { return id_; }

private:
    friend class Tweens;
    TweenHandle(Tweens* t, std::uint64_t id) : tweens_(t), id_(id) {}
    Tweens* tweens_ = nullptr;
    std::uint64_t id_ = 0;
};

class Tweens {
public:
    Tweens();
    ~Tweens();

    /// The general form: `begin` runs at the first step (read the start value there), `apply`
    /// gets the eased progress each step.
    TweenHandle Add(const Entity& target, float duration, std::function<void()> begin,
                    std::function<void(float)> apply);
    /// A plain value from `from` to `to`.
    TweenHandle Value(const Entity& target, float from, float to, float duration, std::function<void(float)> set);

    // Transform tweens start from the transform's value at their first step.
    TweenHandle Move(Transform& t, Vector3 to, float duration);
    TweenHandle MoveLocal(Transform& t, Vector3 to, float duration);
    TweenHandle MoveLocalX(Transform& t, float to, float duration);
    TweenHandle MoveLocalY(Transform& t, float to, float duration);
    TweenHandle Scale(Transform& t, Vector3 to, float duration);
    TweenHandle RotateLocal(Transform& t, Vector3 toEuler, float duration);
    /// Turns by `degrees` about a local axis.
    TweenHandle RotateAround(Transform& t, Vector3 axis, float degrees, float duration);
    /// Through the points of a Catmull-Rom path; the first and last points only shape the ends.
    TweenHandle MoveSpline(Transform& t, std::vector<Vector3> points, float duration, bool local = false);

    void Cancel(std::uint64_t id);
    /// Cancels every tween of the target.
    void CancelAll(const Entity& target);
    bool Running(std::uint64_t id) const;
    bool IsTweening(const Entity& target) const;
    int Count() const;

    // ---- driven by the device ----
    void Tick(float scaledDt, float unscaledDt);

private:
    friend class TweenHandle;
    struct State;
    State* Find(std::uint64_t id) const;
    std::vector<std::unique_ptr<State>> live_;
    std::vector<std::unique_ptr<State>> added_;
    std::uint64_t nextId_ = 1;
    bool ticking_ = false;
};

/// The current device's tweens.
Tweens& Tweening();

}  // namespace engine
