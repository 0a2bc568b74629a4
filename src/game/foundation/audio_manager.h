#pragma once
// Sound by name. AudioManager is the one place through which the game plays, stops and mixes
// sound: callers name a sound by its audio id ("Gun Change2", "explosion") and a category by name
// ("Music", "SFX"), and the manager hands the request to the device's audio player. An empty id
// or category does nothing. AudioListenerInstance is the ear that follows the local player.
//
// Both live in the start-up scene and are kept across scene loads; a manager in a later scene
// destroys its own object when it is created, so the first stays in charge.

#include <string_view>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace foundation {

class AudioManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<AudioManager>> Instance;

    /// Master switch: while off nothing is played and the volume operations do nothing.
    bool enableAudio = true;

    void Awake() override;
    /// The first enable of a manager on a device applies the saved music volume.
    void OnEnable() override;

    /// Plays the id on the music channel unless it already plays there.
    void PlayMusic(std::string_view audioId);
    /// Plays the id on the music channel from its start, even when it already plays.
    void PlayMusicThoughPlaying(std::string_view audioId);
    /// Sets the item's spatial blend (0 flat .. 1 positional; it stays on the item), then plays it
    /// following `parent`, or unattached when `parent` is null.
    void PlaySFX(std::string_view audioId, engine::Transform* parent = nullptr, float spatialBlend = 0.7f);
    /// As PlaySFX, but only when the id is not playing already (looping weapon sounds).
    void PlaySFXIfNotPlaying(std::string_view audioId, engine::Transform* parent = nullptr, float spatialBlend = 0.7f);
    /// Pitch of the item's latest sound; works with the master switch off. Nothing when the item
    /// has never played.
    void ChangePitch(std::string_view audioId, float pitch);
    /// Stops the id when audio is on and it plays, with the player's result; true otherwise.
    bool StopAudio(std::string_view audioId);
    /// `volume` 0..1.
    void SetCategoryVolume(std::string_view category, float volume);
    /// Volume 1 when `isMuteOff`, else 0.
    void MuteCategory(std::string_view category, bool isMuteOff);
    /// Pauses or resumes every sound at once; works with the master switch off.
    void PauseAllAudio(bool pause);

private:
    /// Whether the saved music volume was applied on this device.
    static engine::Static<bool> _intializedOnce;
};

/// The ear of the game: the first one becomes Instance and is kept across scene loads; later
/// ones stay as they are. At each frame's end it moves to its target.
class AudioListenerInstance : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<AudioListenerInstance>> Instance;

    /// What the ear follows; the match controller points it at the local player.
    engine::Ref<engine::Transform> target;

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _myTransform;
};

}  // namespace foundation
