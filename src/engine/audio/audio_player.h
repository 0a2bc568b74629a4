#pragma once
// Sounds by id. An AudioLibrary holds the items the game names ("explosion", "Gun Change2"),
// each in a category ("Music" or "SFX") with one or several clips (one is picked at random per
// play), a volume, a pitch range and a spatial blend that stays on the item. The AudioPlayer
// plays them free, attached to a transform (the sound follows it, and outlives it: a gun returned
// to its pool leaves its last shot ringing where it was) or at a point, and keeps one music item
// at a time on its music channel, cross-fading between them. An empty or unknown id is silent.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/random.h"

namespace engine {

class AudioClip;
class Transform;

/// Names of the two categories the game mixes.
inline constexpr std::string_view kMusicCategory = "Music";
inline constexpr std::string_view kSfxCategory = "SFX";

struct AudioItem {
    std::string id;
    std::string category = std::string(kSfxCategory);
    std::vector<std::shared_ptr<AudioClip>> clips;  ///< one is picked at random per play
    float volume = 1;                               ///< 0..1
    float pitchMin = 1, pitchMax = 1;               ///< playback rate picked per play
    float spatialBlend = 0;                         ///< 0 = flat .. 1 = positional
    bool loop = false;
    float minDistance = 1;    ///< metres
    float maxDistance = 500;  ///< metres
    int priority = 128;       ///< 0 (kept first) .. 256
};

class AudioLibrary {
public:
    /// Adds or replaces the item of that id.
    AudioItem& Add(AudioItem item);
    /// The item, or null for an empty or unknown id.
    AudioItem* Find(std::string_view id);
    const std::vector<AudioItem>& Items() const { return items_; }

private:
    std::vector<AudioItem> items_;
};

/// The device's sound items and music channel.
class AudioPlayer : public Service {
public:
    AudioPlayer();

    /// The current device's player (and sound service), added on first use.
    static AudioPlayer& Current();

    AudioLibrary& Library() { return library_; }
    /// The item, or null for an empty or unknown id.
    AudioItem* Find(std::string_view id) { return library_.Find(id); }

    /// Plays the item where the listener is (0 and nothing played for an empty or unknown id).
    VoiceId Play(std::string_view id);
    /// Plays it following `parent`; null plays it free.
    VoiceId Play(std::string_view id, Transform* parent);
    VoiceId PlayAt(std::string_view id, Vector3 position);
    bool IsPlaying(std::string_view id) const;
    /// Stops every sound of the item; false when none was playing.
    bool Stop(std::string_view id);
    /// Sets the pitch of the item's latest sound (harmless when it has none).
    void SetPitch(std::string_view id, float pitch);
    /// The item's latest sound, or 0 once it has ended.
    VoiceId Latest(std::string_view id) const;

    /// 0..1.
    void SetCategoryVolume(std::string_view category, float volume);
    float CategoryVolume(std::string_view category) const;
    void PauseAll(bool pause, float fadeSeconds = 0);

    /// Plays the item on the music channel, from its start, cross-fading over `fadeSeconds` from
    /// whatever the channel played (the same item too: it starts again).
    void PlayMusic(std::string_view id, float fadeSeconds = 1);
    void StopMusic(float fadeSeconds = 1);
    /// The id the music channel plays, or empty.
    const std::string& Music() const;

private:
    VoiceId Start(AudioItem& item, Vector3 position, Transform* follow, bool flat);
    AudioSystem& System() const;

    AudioLibrary library_;
    RandomSource random_;  ///< apart from the game's, so sounds do not change what happens
    std::vector<std::pair<std::string, VoiceId>> latest_;
    std::string music_;
    VoiceId musicVoice_ = 0;
};

}  // namespace engine
