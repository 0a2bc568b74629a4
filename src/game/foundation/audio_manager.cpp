/*
 * Passes sound requests on to the current device's audio player once the master switch and the id
 * or category have been checked; pitch and pause skip the switch. The saved music volume is
 * applied once, at the first enable that finds both the manager and the progress owner. The
 * listener half keeps one ear across scene loads and moves it after its target in LateUpdate.
 */
#include "game/foundation/audio_manager.h"

#include "engine/audio/audio_player.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/utility.h"

namespace foundation {

engine::Static<engine::Ref<AudioManager>> AudioManager::Instance;
engine::Static<bool> AudioManager::_intializedOnce;
engine::Static<engine::Ref<AudioListenerInstance>> AudioListenerInstance::Instance;

namespace {
constexpr float kMusicSteps = 10;  ///< the saved music volume runs 0..10

engine::AudioPlayer& Player() { return engine::AudioPlayer::Current(); }
}  // namespace

void AudioManager::Awake() { Utility::InitializeSingleton(Instance, *this, true); }

void AudioManager::OnEnable() {
    // Bound by reference, so setting it below changes the stored flag and not a copy.
    bool& once = _intializedOnce;
    if (once) return;
    // Without the progress owner yet there is no saved volume to apply: a later enable tries again.
    DataManager* progress = DataManager::Instance.Get().Get();
    AudioManager* manager = Instance.Get().Get();
    if (!progress || !manager) return;
    once = true;
    // The float divisor keeps the fraction: a saved volume of 7 becomes 0.7.
    manager->SetCategoryVolume(Constants::MusicCategoryName,
                               progress->Gamedata().gameSettings.musicVolume / kMusicSteps);
}

void AudioManager::PlayMusic(std::string_view audioId) {
    if (!enableAudio || audioId.empty() || Player().IsPlaying(audioId)) return;
    Player().PlayMusic(audioId);
}

void AudioManager::PlayMusicThoughPlaying(std::string_view audioId) {
    if (!enableAudio || audioId.empty()) return;
    Player().PlayMusic(audioId);
}

void AudioManager::PlaySFX(std::string_view audioId, engine::Transform* parent, float spatialBlend) {
    if (!enableAudio || audioId.empty()) return;
    engine::AudioItem* item = Player().Find(audioId);
    if (!item) return;
    // Set before Play, so that the sound started here already uses this blend.
    item->spatialBlend = spatialBlend;
    Player().Play(audioId, parent);
}

void AudioManager::PlaySFXIfNotPlaying(std::string_view audioId, engine::Transform* parent, float spatialBlend) {
    // While the id is playing, its blend and parent stay as they were.
    if (!enableAudio || audioId.empty() || Player().IsPlaying(audioId)) return;
    PlaySFX(audioId, parent, spatialBlend);
}

void AudioManager::ChangePitch(std::string_view audioId, float pitch) {
    if (audioId.empty()) return;
    Player().SetPitch(audioId, pitch);
}

bool AudioManager::StopAudio(std::string_view audioId) {
    if (!enableAudio || audioId.empty() || !Player().IsPlaying(audioId)) return true;
    return Player().Stop(audioId);
}

void AudioManager::SetCategoryVolume(std::string_view category, float volume) {
    if (!enableAudio || category.empty()) return;
    Player().SetCategoryVolume(category, volume);
}

void AudioManager::MuteCategory(std::string_view category, bool isMuteOff) {
    SetCategoryVolume(category, isMuteOff ? 1.f : 0.f);
}

void AudioManager::PauseAllAudio(bool pause) { Player().PauseAll(pause, 0); }

void AudioListenerInstance::Awake() {
    // Stored before the early return because later listeners also run LateUpdate, which uses it as
    // soon as they have a target.
    _myTransform = &GetTransform();
    engine::Ref<AudioListenerInstance>& held = Instance;
    if (held) return;
    held = this;
    engine::DontDestroyOnLoad(Object().Root());
}

void AudioListenerInstance::LateUpdate() {
    // With no target, or one that has been destroyed, the ear stays at its last position.
    if (target) _myTransform->SetLocalPosition(target->Position());
}

}  // namespace foundation
