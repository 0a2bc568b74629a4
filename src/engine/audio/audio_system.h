#pragma once
// The device's sound service. It keeps every playing voice (a clip with its volume, pitch, place
// and time), advances them on the device's unscaled clock at the frame's end, mixes category
// volumes, the master switch and pause-all into each voice's gain, and hands the most important
// voices to the output. Play state is the service's own, so a headless device or one without a
// sound card keeps exactly the same is-playing and time as one that is heard.
//
// Voices beyond the output's limit (or all of them, with no output) play silently and take an
// output slot back, at their current time, when one frees up. Lower priority numbers win, then
// the louder voice.
//
// The ear is the device's current AudioListener; with none, it sits at the world origin facing +Z.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class Transform;

/// Where a device's sound goes.
enum class AudioOutput {
    Automatic,  ///< the default sound device, or none on a headless device
    None,       ///< nothing is heard; every state is kept
    Loopback,   ///< mixed into buffers on request (Render), for measuring the mix
};

/// Names a voice; 0 is no voice. Ids are never reused on a device.
using VoiceId = std::uint64_t;

/// How a voice plays; the owner may change it while it plays (Voice()).
struct VoiceSettings {
    float volume = 1;  ///< linear gain, 0..1 (above 1 amplifies)
    float pitch = 1;   ///< playback rate; 2 plays an octave up in half the time
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0;   ///< 0 = flat, 1 = placed and faded by distance
    float minDistance = 1;    ///< metres; full volume inside
    float maxDistance = 500;  ///< metres; the roll-off stops falling here
    int priority = 128;       ///< 0 (most important) .. 256
    std::string category;     ///< volume group ("Music", "SFX"); empty = none
    std::string tag;          ///< what the voice is known by (a sound item's id)
};

/// One playing (or paused) sound.
struct Voice {
    VoiceId id = 0;
    std::shared_ptr<AudioClip> clip;
    VoiceSettings settings;
    double time = 0;  ///< seconds into the clip
    bool paused = false;
    Vector3 position;        ///< world position, metres; follows `follow` while it is active
    Ref<Transform> follow;   ///< keeps the last position once this is gone or inactive
    Ref<AudioSource> owner;  ///< settings are read from this source each frame
    bool owned = false;      ///< ends when `owner` is disabled or gone
    bool oneShot = false;    ///< an owned one-shot: never loops
    float ownerScale = 1;    ///< a one-shot's volume scale over its owner's volume
    float fade = 1;          ///< cross-fade gain, 0..1
    float fadeTarget = 1;
    float fadeRate = 0;  ///< fade units per second
    bool stopAfterFade = false;
    bool fresh = true;         ///< started this frame: its time starts moving next frame
    bool seek = false;         ///< `time` was set: the output jumps there
    std::uint32_t source = 0;  ///< output slot; 0 = silent
};

class AudioSystem : public Service {
public:
    explicit AudioSystem(AudioOutput output = AudioOutput::Automatic);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The device's service, added (with automatic output) on first use.
    static AudioSystem& Of(Device& d);
    static AudioSystem& Current() { return Of(Device::Current()); }

    /// Starts a voice at `position`, following `follow` when given. A null clip plays nothing.
    VoiceId Play(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings, Vector3 position = {},
                 Transform* follow = nullptr);
    /// The voice, or null once it has ended.
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    /// Playing and not paused.
    bool IsPlaying(VoiceId id) const;
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    /// Moves the voice's gain to `target` (0..1) over `seconds`; stops it at the end when asked.
    void FadeTo(VoiceId id, float target, float seconds, bool stopAtEnd = false);

    /// Voices known by `tag`, in start order.
    std::vector<VoiceId> Tagged(std::string_view tag) const;
    bool IsTagPlaying(std::string_view tag) const;
    /// Stops every voice known by `tag`; how many there were.
    int StopTagged(std::string_view tag);

    /// Every voice, in start order (engine use and tests).
    const std::vector<Voice>& Voices() const { return voices_; }

    // ---- mixing ----
    /// 0..1; a category never set is at 1.
    void SetCategoryVolume(std::string_view category, float volume);
    float CategoryVolume(std::string_view category) const;
    /// Off silences every voice; their time still runs.
    void SetMasterEnabled(bool on) { masterOn_ = on; }
    bool MasterEnabled() const { return masterOn_; }
    void SetMasterVolume(float v) { masterVolume_ = v < 0 ? 0 : v; }
    float MasterVolume() const { return masterVolume_; }
    /// Pauses (or resumes) every voice, after fading over `fadeSeconds`; voices started while
    /// paused wait too.
    void PauseAll(bool pause, float fadeSeconds = 0);
    bool AllPaused() const { return pauseAll_; }
    /// The gain the voice is heard with now (volume, distance, categories, master, fades).
    float Gain(VoiceId id) const;

    // ---- ear ----
    /// Called by AudioListener; a second live listener is ignored (with a warning) until the first goes.
    void AddListener(AudioListener& l);
    void RemoveListener(AudioListener& l);
    /// The device's current listener, or null.
    AudioListener* Listener() const;

    // ---- output ----
    bool HasOutput() const;
    /// Most voices heard at once.
    int OutputVoiceLimit() const;
    /// Output sample rate (loopback: 44100), or 0 with no output.
    int OutputRate() const;
    /// Loopback only: mixes `frames` stereo frames, interleaved left/right; empty otherwise.
    std::vector<float> Render(int frames);

    void OnEndOfFrame() override;

private:
    struct Output;
    void Advance(float dt);
    void Place(Voice& v);
    float VoiceGain(const Voice& v) const;
    Vector3 EarPosition() const;

    std::unique_ptr<Output> out_;
    std::vector<Voice> voices_;
    std::vector<std::pair<std::string, float>> categories_;
    std::vector<Ref<AudioListener>> listeners_;
    VoiceId nextId_ = 1;
    bool masterOn_ = true;
    float masterVolume_ = 1;
    bool pauseAll_ = false;
    bool pausing_ = false;     ///< fading towards a pause
    float pauseFade_ = 1;      ///< 0..1, the pause-all fade
    float pauseFadeRate_ = 0;  ///< per second
};

}  // namespace engine
