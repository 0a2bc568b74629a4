#pragma once
// Animation clips: keyed local poses of the bones under an animated root, plus timed events.
// Content builds clips in code:
//
//   auto clip = std::make_shared<engine::AnimationClip>("trooperFire");
//   clip->AddRotationKey("Hips/Spine/Chest", 0.1f, Quaternion::Euler(-8, 0, 0));
//   clip->AddEvent(0.05f, "Shoot");
//   clip->SetLength(0.3f);
//
// A bone path names children from the animated root down ("Hips/Spine/Chest"); "" is the root.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/message.h"

namespace engine {

class SceneObject;
class Transform;
class PoseBinding;
struct BoneSample;

/// How a clip's time maps past its end. Default defers to the clip's own mode.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

template <class V>
struct Keyframe {
    float time = 0;  ///< seconds from the clip's start
    V value{};
};

/// The keys of one bone. A channel with no keys leaves that part of the pose alone.
struct BoneCurve {
    std::string path;
    std::vector<Keyframe<Vector3>> position;
    std::vector<Keyframe<Quaternion>> rotation;  ///< slerped between keys
    std::vector<Keyframe<Vector3>> scale;
};

/// A message sent by name to the animated object when playback passes `time`.
struct AnimationEvent {
    float time = 0;  ///< seconds
    std::string functionName;
    /// The one value it carries (float, int or std::string), or empty.
    MessageArg parameter;
};

class AnimationClip : public Asset {
public:
    explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

    /// Overrides find clips by this name.
    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    /// Seconds; the explicit length when set, else the latest key or event.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }

    WrapMode GetWrapMode() const { return wrap_; }
    void SetWrapMode(WrapMode m) { wrap_ = m == WrapMode::Default ? WrapMode::Once : m; }
    bool IsLooping() const { return wrap_ == WrapMode::Loop || wrap_ == WrapMode::PingPong; }

    /// Adds or replaces (same time) a key; keys stay sorted by time.
    void AddPositionKey(std::string_view path, float time, Vector3 p);
    void AddRotationKey(std::string_view path, float time, Quaternion q);
    void AddEulerKey(std::string_view path, float time, Vector3 degrees) {
        AddRotationKey(path, time, Quaternion::Euler(degrees));
    }
    void AddScaleKey(std::string_view path, float time, Vector3 s);

    void AddEvent(float time, std::string functionName, MessageArg parameter = {});
    void AddEvent(float time, std::string functionName, const char* text) {
        AddEvent(time, std::move(functionName), MessageArg(std::string(text)));
    }
    const std::vector<AnimationEvent>& Events() const { return events_; }
    const std::vector<BoneCurve>& Curves() const { return curves_; }
    /// Null when no bone of that path is keyed.
    const BoneCurve* FindCurve(std::string_view path) const;

    /// Poses the bones under `root` at `time` seconds, wrapped by the clip's mode.
    void Sample(SceneObject& root, float time) const;
    /// The clip's time for a playback time under a wrap mode (Default = the clip's own).
    float WrapTime(double time, WrapMode mode = WrapMode::Default) const;

    /// Writes the keyed channels at clip time `time` (already wrapped) into `pose` (engine use).
    void SampleInto(PoseBinding& binding, float time, std::vector<BoneSample>& pose) const;
    /// Sends the events met while playback time went from `from` to `to` seconds (unwrapped,
    /// from <= to) to `target`. Looping clips send an event once a loop; a one-shot sends the
    /// events of its end when it is reached.
    void FireEvents(SceneObject& target, double from, double to, WrapMode mode = WrapMode::Default) const;

private:
    BoneCurve& CurveFor(std::string_view path);

    std::string name_;
    float length_ = -1;
    WrapMode wrap_ = WrapMode::Once;
    std::vector<BoneCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
