#pragma once
// A sound emitter on a scene object, and the ear. A source plays its clip where its object is and
// follows it; its sounds end when it is disabled or its object goes away. A source enabled with
// `playOnAwake` starts its clip. Changes to the fields are heard from the next frame's end.

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/scene/object.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  ///< 0..1
    float pitch = 1;   ///< playback rate, > 0; 2 is an octave up and half as long
    bool loop = false;
    bool mute = false;        ///< silent, but time runs
    float spatialBlend = 0;   ///< 0 = flat (interface, music) .. 1 = positional
    float minDistance = 1;    ///< metres; full volume inside
    float maxDistance = 500;  ///< metres; inverse-distance roll-off from min to here
    bool playOnAwake = true;  ///< plays `clip` whenever the source is enabled
    int priority = 128;       ///< 0 (kept first when voices run short) .. 256

    AudioSource() = default;
    /// A copy has the settings, not the sounds.
    AudioSource(const AudioSource& o);

    /// Plays `clip` from the start (a playing clip restarts). Harmless while inactive.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `shot` once over whatever plays; several may overlap. Scaled by `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);
    /// The clip or a one-shot is playing and not paused.
    bool IsPlaying() const;
    /// Seconds into the clip (0 when it is not playing).
    float Time() const;
    void SetTime(float seconds);

    /// Plays `clip` once at `position`, fully positional, on a voice of its own that outlives
    /// whatever asked for it.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1);

    void OnEnable() override;
    void OnDisable() override;

private:
    VoiceSettings Settings() const;
    VoiceId main_ = 0;
    std::vector<VoiceId> shots_;
};

/// The ear: the first enabled listener of a device hears; a second is ignored, with a warning,
/// until the first goes.
class AudioListener : public Behaviour {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& o) : Behaviour(o) {}

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
