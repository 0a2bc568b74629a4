/*
 * Stores keys and events sorted by time and reads them back for a playback time. Players wrap the
 * unbounded playback time with WrapTime, then pass the result to SampleInto, which fills a pose
 * for blending; Sample does both and writes straight to the bones. FireEvents works on unwrapped
 * time instead, so that it can tell one loop from the next.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/pose.h"
#include "engine/math/mathf.h"
#include "engine/scene/object.h"

namespace engine {

namespace {
template <class V>
void Insert(std::vector<Keyframe<V>>& keys, float time, V value) {
    auto it =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Keyframe<V>& k, float t) { return k.time < t; });
    // Replacing on an equal time keeps key times strictly rising, so two neighbouring keys always
    // have a span to interpolate over.
    if (it != keys.end() && it->time == time) {
        it->value = value;
    } else {
        keys.insert(it, Keyframe<V>{time, value});
    }
}

Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Quaternion Interpolate(Quaternion a, Quaternion b, float t) { return Quaternion::Slerp(a, b, t); }

/// The value at `time`: held before the first key and after the last.
template <class V>
V Evaluate(const std::vector<Keyframe<V>>& keys, float time) {
    // Needs at least one key, which the callers check. These two returns also ensure that the
    // search below finds a key on either side.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<V>& k) { return t < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    // Between keys at 0.1 and 0.3, time 0.2 gives 0.5.
    float t = span > 0 ? (time - lo->time) / span : 1.f;
    return Interpolate(lo->value, hi->value, t);
}

template <class V>
float LastTime(const std::vector<Keyframe<V>>& keys) {
    return keys.empty() ? 0.f : keys.back().time;
}
}  // namespace

float AnimationClip::Length() const {
    // Negative means not set. An explicit length may be shorter than the last key, and wrapped
    // times then never reach the keys beyond it.
    if (length_ >= 0) return length_;
    float end = 0;
    for (auto& c : curves_) end = std::max({end, LastTime(c.position), LastTime(c.rotation), LastTime(c.scale)});
    for (auto& e : events_) end = std::max(end, e.time);
    return end;
}

// Creates the curve when the path is new. The reference holds only until another curve is added,
// so callers use it at once.
BoneCurve& AnimationClip::CurveFor(std::string_view path) {
    for (auto& c : curves_) {
        if (c.path == path) return c;
    }
    curves_.push_back(BoneCurve{std::string(path), {}, {}, {}});
    return curves_.back();
}

const BoneCurve* AnimationClip::FindCurve(std::string_view path) const {
    for (auto& c : curves_) {
        if (c.path == path) return &c;
    }
    return nullptr;
}

void AnimationClip::AddPositionKey(std::string_view path, float time, Vector3 p) {
    Insert(CurveFor(path).position, time, p);
}
void AnimationClip::AddRotationKey(std::string_view path, float time, Quaternion q) {
    Insert(CurveFor(path).rotation, time, q.Normalized());
}
void AnimationClip::AddScaleKey(std::string_view path, float time, Vector3 s) { Insert(CurveFor(path).scale, time, s); }

void AnimationClip::AddEvent(float time, std::string functionName, MessageArg parameter) {
    AnimationEvent e{time, std::move(functionName), std::move(parameter)};
    // Events of equal time stay in the order they were added, and are sent in that order.
    auto it = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& ev) { return t < ev.time; });
    events_.insert(it, std::move(e));
}

float AnimationClip::WrapTime(double time, WrapMode mode) const {
    // The clip's own mode is never Default, because SetWrapMode stores Once in its place.
    if (mode == WrapMode::Default) mode = wrap_;
    float length = Length();
    if (length <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop:
            // With length 1, time 2.5 gives 0.5. Rounding down also brings negative times into
            // range: -0.25 gives 0.75. A time of exactly one length gives 0, the start of the next
            // loop.
            return static_cast<float>(time - std::floor(time / length) * length);
        case WrapMode::PingPong: {
            // One cycle is there and back: with length 1, time 1.25 gives 0.75 on the way back.
            double t = time - std::floor(time / (2.0 * length)) * 2.0 * length;
            return static_cast<float>(t <= length ? t : 2.0 * length - t);
        }
        default:
            // Once and ClampForever both hold the last pose here; the player decides whether the
            // clip is over.
            return Mathf::Clamp(static_cast<float>(time), 0.f, length);
    }
}

void AnimationClip::SampleInto(PoseBinding& binding, float time, Pose& pose) const {
    for (auto& c : curves_) {
        int i = binding.IndexOf(c.path);
        if (i < 0) continue;
        if (pose.size() < binding.Size()) pose.resize(binding.Size());
        BoneSample& s = pose[static_cast<std::size_t>(i)];
        if (!c.position.empty()) {
            s.position = Evaluate(c.position, time);
            // Marks the channel as keyed; channels without keys keep whatever the pose already
            // held.
            s.channels |= kChannelPosition;
        }
        if (!c.rotation.empty()) {
            s.rotation = Evaluate(c.rotation, time);
            s.channels |= kChannelRotation;
        }
        if (!c.scale.empty()) {
            s.scale = Evaluate(c.scale, time);
            s.channels |= kChannelScale;
        }
    }
}

void AnimationClip::Sample(SceneObject& root, float time) const {
    float t = WrapTime(time);
    Transform& base = root.GetTransform();
    for (auto& c : curves_) {
        Transform* bone = c.path.empty() ? &base : base.Find(c.path);
        if (!bone) continue;
        if (!c.position.empty()) bone->SetLocalPosition(Evaluate(c.position, t));
        if (!c.rotation.empty()) bone->SetLocalRotation(Evaluate(c.rotation, t));
        if (!c.scale.empty()) bone->SetLocalScale(Evaluate(c.scale, t));
    }
}

void AnimationClip::FireEvents(SceneObject& target, double from, double to, WrapMode mode) const {
    // A step that doesn't move forward sends nothing.
    if (events_.empty() || to <= from) return;
    if (mode == WrapMode::Default) mode = wrap_;
    double length = Length();
    // Copies: a receiver may edit the clip or destroy the object.
    std::vector<AnimationEvent> due;
    if ((mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0) {
        // Playback time of the event in loop k is k * length + e; each loop sends it once.
        // An event at the very end of loop k - 1 falls at the start of loop k.
        double firstLoop = std::max(0.0, std::floor(from / length) - 1);
        for (double k = firstLoop; k * length < to; k += 1) {
            for (auto& e : events_) {
                double at = k * length + std::min<double>(e.time, length);
                // The start counts and the end doesn't, so steps that follow on from each other
                // neither skip an event nor send it twice. With length 1, an event at 0.9 is sent
                // in the step from 1.8 to 2.1, at 1.9.
                if (at >= from && at < to) due.push_back(e);
            }
        }
    } else {
        for (auto& e : events_) {
            if (e.time < length) {
                if (e.time >= from && e.time < to) due.push_back(e);
            } else if (from < length && to >= length) {
                due.push_back(e);  // events at or past the end go when the end is reached
            }
        }
    }
    Ref<SceneObject> keep(target);
    for (auto& e : due) {
        // Checked before each send, since the previous receiver may have destroyed the object.
        if (!keep) return;
        keep->SendMessage(e.functionName, e.parameter);
    }
}

}  // namespace engine
