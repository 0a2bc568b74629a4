/*
 * Turns item ids into voices on the sound service. Every play goes through Start, which fills the
 * voice's settings from the item, picks a pitch and a clip, tags the voice with the item's id and
 * notes it as that item's latest. Later calls find voices again by tag, as Stop does, or by voice
 * id, as SetPitch and the music channel do. Ended voices need no clean-up here, because looking up
 * their id finds nothing.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace engine {

namespace {
/// Mixed into the device's seed so that the sound picks follow their own sequence.
constexpr std::uint64_t kSoundSeedSalt = 0x5eed'50f7'a11d'0c1eull;
}  // namespace

// Replacing assigns in place, so references to that item stay valid. Appending may move the whole
// vector and leave earlier references from Add or Find dangling.
AudioItem& AudioLibrary::Add(AudioItem item) {
    for (auto& i : items_)
        if (i.id == item.id) return i = std::move(item);
    items_.push_back(std::move(item));
    return items_.back();
}

AudioItem* AudioLibrary::Find(std::string_view id) {
    if (id.empty()) return nullptr;
    for (auto& i : items_)
        if (i.id == id) return &i;
    return nullptr;
}

AudioPlayer::AudioPlayer() {
    Device* d = Device::CurrentOrNull();
    random_.Seed((d ? d->Options().seed : 1) ^ kSoundSeedSalt);
}

AudioPlayer& AudioPlayer::Current() {
    Device& d = Device::Current();
    AudioSystem::Of(d);
    if (auto* p = d.Find<AudioPlayer>()) return *p;
    return d.Add<AudioPlayer>();
}

AudioSystem& AudioPlayer::System() const { return AudioSystem::Current(); }

VoiceId AudioPlayer::Start(AudioItem& item, Vector3 position, Transform* follow, bool flat) {
    std::erase_if(item.clips, [](const auto& c) { return !c; });
    if (item.clips.empty()) {
        Log::Info("sound: item {} has no clip", item.id);
        return 0;
    }
    VoiceSettings s;
    s.volume = item.volume;
    // Pitch is drawn before the clip and from the same random source, so the order of these draws
    // affects which clip a given seed picks. An equal or reversed range uses pitchMin and draws
    // nothing.
    s.pitch = item.pitchMax > item.pitchMin ? random_.Range(item.pitchMin, item.pitchMax) : item.pitchMin;
    s.loop = item.loop;
    s.spatialBlend = flat ? 0.f : item.spatialBlend;
    s.minDistance = item.minDistance;
    s.maxDistance = item.maxDistance;
    s.priority = item.priority;
    s.category = item.category;
    s.tag = item.id;
    const auto& clip =
        item.clips.size() == 1
            ? item.clips.front()
            : item.clips[static_cast<std::size_t>(random_.Range(0, static_cast<int>(item.clips.size())))];
    const VoiceId id = System().Play(clip, s, position, follow);
    // One entry per item is updated in place. A clip without frames gives id 0, which is stored as
    // well, so Latest then reports no sound.
    auto it = std::find_if(latest_.begin(), latest_.end(), [&](auto& p) { return p.first == item.id; });
    if (it == latest_.end())
        latest_.emplace_back(item.id, id);
    else
        it->second = id;
    return id;
}

VoiceId AudioPlayer::Play(std::string_view id) { return Play(id, nullptr); }

VoiceId AudioPlayer::Play(std::string_view id, Transform* parent) {
    AudioItem* item = Find(id);
    if (!item) return 0;
    if (parent) return Start(*item, parent->Position(), parent, false);
    // Free: at the ear, so the blend only takes the edge off the stereo image, never the level.
    AudioListener* ear = System().Listener();
    return Start(*item, ear ? ear->GetTransform().Position() : Vector3{}, nullptr, false);
}

VoiceId AudioPlayer::PlayAt(std::string_view id, Vector3 position) {
    AudioItem* item = Find(id);
    return item ? Start(*item, position, nullptr, false) : 0;
}

bool AudioPlayer::IsPlaying(std::string_view id) const { return !id.empty() && System().IsTagPlaying(id); }

bool AudioPlayer::Stop(std::string_view id) {
    if (id.empty()) return false;
    if (id == music_) music_.clear();
    return System().StopTagged(id) > 0;
}

VoiceId AudioPlayer::Latest(std::string_view id) const {
    for (auto& [name, voice] : latest_)
        if (name == id) return System().Find(voice) ? voice : 0;
    return 0;
}

void AudioPlayer::SetPitch(std::string_view id, float pitch) {
    // The new pitch holds, since AudioSystem::Advance rewrites settings just for voices owned by
    // an AudioSource. With no latest sound the id is 0 and Find returns null.
    if (Voice* v = System().Find(Latest(id))) v->settings.pitch = pitch;
}

void AudioPlayer::SetCategoryVolume(std::string_view category, float volume) {
    System().SetCategoryVolume(category, volume);
}

float AudioPlayer::CategoryVolume(std::string_view category) const { return System().CategoryVolume(category); }

void AudioPlayer::PauseAll(bool pause, float fadeSeconds) { System().PauseAll(pause, fadeSeconds); }

void AudioPlayer::PlayMusic(std::string_view id, float fadeSeconds) {
    AudioItem* item = Find(id);
    if (!item) return;
    AudioSystem& audio = System();
    // The old voice has to be faded while musicVoice_ still names it; the last argument removes it
    // once it is silent. An unknown id has already returned above, leaving the current music
    // alone.
    audio.FadeTo(musicVoice_, 0, fadeSeconds, true);
    musicVoice_ = Start(*item, {}, nullptr, true);
    if (!musicVoice_) {
        music_.clear();
        return;
    }
    music_ = item->id;
    if (fadeSeconds > 0) {
        // FadeTo works out its rate from the distance left, so the voice must be at 0 first: 0 to
        // 1 over 2 s gives 0.5 per second.
        audio.Find(musicVoice_)->fade = 0;
        audio.FadeTo(musicVoice_, 1, fadeSeconds);
    }
}

void AudioPlayer::StopMusic(float fadeSeconds) {
    System().FadeTo(musicVoice_, 0, fadeSeconds, true);
    musicVoice_ = 0;
    music_.clear();
}

// A track that ran out by itself leaves music_ set, so the voice's existence decides. The static
// string gives the empty result something to refer to.
const std::string& AudioPlayer::Music() const {
    static const std::string none;
    return System().Find(musicVoice_) ? music_ : none;
}

}  // namespace engine
