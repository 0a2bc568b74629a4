#pragma once
// The clip player that gun models use: a set of named clips, each with its own remembered speed
// and wrap mode. Play stops the others; a clip already playing goes on without a rewind. A
// one-shot is over (IsPlaying false) in the first advance that reaches its end, so a clip posed
// at normalised time 1 is over by the next frame. Deactivating the object stops every clip, and
// a Play while the object is inactive does nothing. Players advance in the device's animation
// step at scaled time, on screen or not.
//
// The gun's first-person rate of fire follows clip lengths, so a state's length never depends on
// its speed.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/pose.h"
#include "engine/scene/object.h"

namespace engine {

/// One clip of a player and how it plays.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;                        ///< playback rate; negative plays backwards
    WrapMode wrapMode = WrapMode::Default;  ///< Default = the clip's own
    double time = 0;                        ///< seconds since the start, unwrapped
    float weight = 0;                       ///< 0..1 share in the pose
    bool enabled = false;                   ///< playing

    /// Seconds, independent of speed.
    float Length() const { return clip ? clip->Length() : 0.f; }
    /// Time over length; 1 is the end of the first pass.
    float NormalizedTime() const;
    void SetNormalizedTime(float t);
    WrapMode EffectiveWrap() const;

    float fadeTarget = 1;  ///< weight being faded to (engine use)
    float fadeRate = 0;    ///< weight per second, 0 = no fade (engine use)
    /// A one-shot played again in the frame after it ended keeps the time it ran past its end,
    /// so that back-to-back plays (a gun's shots) hold the clip's rhythm at any frame rate.
    double overrun = 0;            ///< seconds past the end when it last ended (engine use)
    std::int64_t endedFrame = -2;  ///< the frame it last ended in (engine use)
    double carry = 0;              ///< seconds added to its next step (engine use)
};

enum class QueueMode { CompleteOthers, PlayNow };

class Animation : public Behaviour {
public:
    /// The default clip, added under its own name and played on enable when playAutomatically.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;

    /// Adds a clip under `name` (the clip's own name when empty); a second clip of one name
    /// replaces the first.
    void AddClip(std::shared_ptr<AnimationClip> c, std::string name = {});
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    /// The state of a clip by name, or null.
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    const std::vector<AnimationState>& States() const { return states_; }

    /// Plays the default clip.
    bool Play();
    /// Plays a clip and stops the others; false when there is no such clip or the object is
    /// inactive. A clip that is already playing is not rewound.
    bool Play(std::string_view name);
    /// Fades `name` in and the others out over `fadeLength` seconds.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    /// Cross-fades to `name` once the one-shots now playing come within `fadeLength` of their end
    /// (CompleteOthers), or at once (PlayNow). Looping clips never complete.
    void CrossFadeQueued(std::string_view name, float fadeLength = 0.3f, QueueMode mode = QueueMode::CompleteOthers);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// Poses the bones now from every playing clip at its current time, without advancing.
    void Sample();

    /// Moves playback on by `deltaTime` seconds and poses the bones (the animation service).
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Queued {
        std::string name;
        float fade;
    };
    AnimationState* Lookup(std::string_view name);
    bool CanPlay() const;
    void EnsureDefaultClip();
    void StartQueued();
    void WritePose();

    std::vector<AnimationState> states_;
    std::deque<Queued> queue_;
    PoseBinding binding_;
};

}  // namespace engine
