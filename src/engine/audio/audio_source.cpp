/*
 * Connects a scene object's sound settings to voices in AudioSystem. A source keeps just voice
 * ids, one for its clip and a list for its one-shots, and marks those voices as owned. From then
 * on AudioSystem::Advance reads volume, pitch, position and the rest back from the source each
 * frame, and ends the voices once the source is disabled or gone. PlayClipAtPoint sets no owner,
 * so its voice runs on its own.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace engine {

// main_ and shots_ keep their defaults here; copied ids would let the copy stop or pause the
// original's sounds.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      mute(o.mute),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      playOnAwake(o.playOnAwake),
      priority(o.priority) {}

VoiceSettings AudioSource::Settings() const {
    VoiceSettings s;
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    s.mute = mute;
    s.spatialBlend = spatialBlend;
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    s.priority = priority;
    return s;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    AudioSystem& audio = AudioSystem::Current();
    // Stopping the old voice first makes this a restart. With no clip set, the new id is 0 and
    // Find returns null.
    audio.Stop(main_);
    main_ = audio.Play(clip, Settings(), GetTransform().Position());
    if (Voice* v = audio.Find(main_)) {
        v->owner = this;
        v->owned = true;
    }
}

void AudioSource::Stop() {
    // OnDisable leads here, possibly with no current device or sound service, so neither is
    // assumed.
    Device* d = Device::CurrentOrNull();
    AudioSystem* audio = d ? d->Find<AudioSystem>() : nullptr;
    if (audio) {
        audio->Stop(main_);
        for (VoiceId id : shots_) audio->Stop(id);
    }
    main_ = 0;
    shots_.clear();
}

void AudioSource::Pause() {
    AudioSystem& audio = AudioSystem::Current();
    audio.SetPaused(main_, true);
    for (VoiceId id : shots_) audio.SetPaused(id, true);
}

void AudioSource::UnPause() {
    AudioSystem& audio = AudioSystem::Current();
    audio.SetPaused(main_, false);
    for (VoiceId id : shots_) audio.SetPaused(id, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    AudioSystem& audio = AudioSystem::Current();
    // Forgets ended shots, so that the list does not grow with each shot played.
    std::erase_if(shots_, [&](VoiceId id) { return !audio.Find(id); });
    VoiceSettings s = Settings();
    s.loop = false;
    s.volume = volume * volumeScale;
    const VoiceId id = audio.Play(std::move(shot), s, GetTransform().Position());
    if (Voice* v = audio.Find(id)) {
        v->owner = this;
        v->owned = true;
        v->oneShot = true;
        // Advance recomputes the volume each frame as the source's volume times ownerScale, so the
        // scale is kept apart: volume 0.5 with scale 2 stays at 1.
        v->ownerScale = volumeScale;
        shots_.push_back(id);
    }
}

bool AudioSource::IsPlaying() const {
    Device* d = Device::CurrentOrNull();
    AudioSystem* audio = d ? d->Find<AudioSystem>() : nullptr;
    if (!audio) return false;
    if (audio->IsPlaying(main_)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [&](VoiceId id) { return audio->IsPlaying(id); });
}

float AudioSource::Time() const {
    Device* d = Device::CurrentOrNull();
    AudioSystem* audio = d ? d->Find<AudioSystem>() : nullptr;
    const Voice* v = audio ? audio->Find(main_) : nullptr;
    return v ? static_cast<float>(v->time) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    Voice* v = AudioSystem::Current().Find(main_);
    if (!v) return;
    v->time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(v->clip->Length()));
    // Tells OnEndOfFrame to move the output source as well; changing time alone would shift just
    // the voice's own clock.
    v->seek = true;
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
    VoiceSettings s;
    s.volume = volume;
    s.spatialBlend = 1;
    AudioSystem::Current().Play(std::move(clip), s, position);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioListener::OnEnable() { AudioSystem::Current().AddListener(*this); }

void AudioListener::OnDisable() {
    Device* d = Device::CurrentOrNull();
    if (AudioSystem* audio = d ? d->Find<AudioSystem>() : nullptr) audio->RemoveListener(*this);
}

}  // namespace engine
