#pragma once
// SoundScript: the bot's voice. It holds a chance and a list of lines for each occasion (hurt,
// dying, enemy spotted, pinned down, taking cover, reloading), but the game's bots speak none of
// them: every call is silent.

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace bots {

/// One voice line.
struct SoundClip {
    std::shared_ptr<engine::AudioClip> audioClip;
    int oddsToPlay = 1;
};

class SoundScript : public engine::Behaviour {
public:
    bool audioEnabled = true;
    engine::Ref<engine::AudioSource> audioSource;
    float oddsToPlayDamagedAudio = 0.5f;
    std::vector<SoundClip> damagedAudio;
    float oddsToPlayDeathAudio = 0.5f;
    std::vector<SoundClip> deathAudio;
    float oddsToPlaySpottedTargetAudio = 0.5f;
    std::vector<SoundClip> spottedTargetAudio;
    float oddsToPlaySuppressedAudio = 0.5f;
    std::vector<SoundClip> suppressedAudio;
    float oddsToPlayCoverAudio = 0.5f;
    std::vector<SoundClip> coverAudio;
    float oddsToPlayReloadAudio = 0.5f;
    std::vector<SoundClip> reloadAudio;

    void PlaySpottedAudio() {}
    void PlayCoverAudio() {}
    void PlayReloadAudio() {}
    void PlayDamagedAudio() {}
    void PlaySuppressedAudio() {}
    void PlayDeathAudio() {}
    void OnAIDeath() {}
    void PlayAClip(const std::vector<SoundClip>& clips, float odds) {}
};

}  // namespace bots
