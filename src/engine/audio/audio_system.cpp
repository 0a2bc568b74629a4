/*
 * Keeps a list of voices, each with its own clock, and plays the most important ones through
 * OpenAL. Play adds to that list without touching the library; OnEndOfFrame then advances fades,
 * positions and times, removes ended voices, ranks the rest and hands the limited output sources
 * to the front of the ranking. Because the clocks run here, a voice without a source keeps its
 * place, and sounds still start and end when there is no output at all. Distance and blend are
 * worked out here too, so the library gets a finished gain and a direction.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/object.h"

namespace engine {

namespace {
constexpr int kLoopbackRate = 44100;
/// Output voices asked of the library; it may give fewer.
constexpr int kWantedSources = 32;
/// Gains above 1 (a one-shot scaled up) are allowed up to this.
constexpr float kMaxGain = 4;

/// Holds standard error shut while the sound library looks for a device: on a machine without a
/// sound card the system's sound layer and the library print a page of complaints there, where a
/// single line of our own says the same.
class QuietStandardError {
public:
    QuietStandardError() {
#if defined(__unix__)
        // Flushing first sends text already buffered to the real stream. If either dup or open
        // fails, standard error is left as it was, since it could not be silenced and then
        // restored.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
        if (sink >= 0) close(sink);
#endif
    }
    ~QuietStandardError() {
#if defined(__unix__)
        if (saved_ < 0) return;
        // Text buffered during the quiet spell has to go to the sink before the real stream comes
        // back.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
#endif
    }
    // A copy would restore and close the same saved descriptor twice.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

/// The library side: one device and context per engine device, its sources and uploaded clips.
struct AudioSystem::Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    int rate = 0;
    std::vector<ALuint> sources;  ///< all of them
    std::vector<ALuint> idle;     ///< not given to a voice
    struct Upload {
        std::weak_ptr<AudioClip> clip;
        // Identifies the clip by address. The address alone is not enough, since a later clip may
        // be allocated where a dead one was, so BufferFor also checks that the weak pointer is
        // still alive.
        const AudioClip* key = nullptr;
        ALuint buffer = 0;
    };
    std::vector<Upload> uploads;

    // Returns null when no output can be had; the system then runs its voices silently.
    static std::unique_ptr<Output> Open(AudioOutput mode) {
        auto o = std::make_unique<Output>();
        if (mode == AudioOutput::Loopback) {
            if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
                Log::Warning("sound: the loopback device is not available; playing silently");
                return nullptr;
            }
            auto open =
                reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            o->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
            if (!open || !o->render) return nullptr;
            o->device = open(nullptr);
            if (!o->device) return nullptr;
            // A zero-terminated list of name and value pairs. Stereo float has to match the two
            // floats per frame that Render allocates.
            const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                                    ALC_STEREO_SOFT,
                                    ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY,
                                    kLoopbackRate,
                                    ALC_HRTF_SOFT,
                                    ALC_FALSE,
                                    0};
            o->context = alcCreateContext(o->device, attrs);
            o->rate = kLoopbackRate;
        } else {
            {
                // The inner scope restores standard error before the warning below is logged.
                QuietStandardError quiet;
                o->device = alcOpenDevice(nullptr);
            }
            if (!o->device) {
                Log::Warning("sound: no sound device; playing without sound");
                return nullptr;
            }
            o->context = alcCreateContext(o->device, nullptr);
            ALCint rate = 0;
            alcGetIntegerv(o->device, ALC_FREQUENCY, 1, &rate);
            o->rate = rate;
        }
        if (!o->context) {
            Log::Warning("sound: the sound device would not start; playing silently");
            return nullptr;  // the destructor closes the device
        }
        // The al calls act on whichever context is current, so this must come before them.
        o->MakeCurrent();
        // Distance and panning are worked out per voice (spatial blend has no counterpart in the
        // library), so the library only pans sources placed around a fixed ear.
        alDistanceModel(AL_NONE);
        alDopplerFactor(0);
        for (int i = 0; i < kWantedSources; ++i) {
            ALuint s = 0;
            // Clears any earlier error, so that the check after alGenSources reports on that call
            // alone. Stopping early is fine: the number of sources obtained becomes the voice
            // limit.
            alGetError();
            alGenSources(1, &s);
            if (alGetError() != AL_NO_ERROR) break;
            // Positions are relative to the ear, so the library's listener does not have to be
            // moved.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            // The library caps a source's gain at 1 by default, which would flatten louder
            // one-shots.
            alSourcef(s, AL_MAX_GAIN, kMaxGain);
            o->sources.push_back(s);
        }
        // Reversed because slots are taken from the back, so the first source created is the first
        // one used.
        o->idle.assign(o->sources.rbegin(), o->sources.rend());
        return o;
    }

    ~Output() {
        if (context) {
            MakeCurrent();
            // Sources go before buffers, as a buffer still attached to a source cannot be deleted.
            // The context must then stop being current before it is destroyed, and the device
            // closes last.
            for (ALuint s : sources) alSourceStop(s);
            if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
            for (auto& u : uploads) alDeleteBuffers(1, &u.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    /// Several engine devices may each have a context; the library has one current at a time.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Uploads a clip once and returns the same buffer from then on. alBufferData copies the
    // samples and takes a size in bytes: 100 stereo frames are 200 floats, or 800 bytes.
    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
        for (auto& u : uploads)
            if (u.key == clip.get() && !u.clip.expired()) return u.buffer;
        ALuint b = 0;
        alGenBuffers(1, &b);
        const auto& s = clip->Samples();
        alBufferData(b, clip->Channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, s.data(),
                     static_cast<ALsizei>(s.size() * sizeof(float)), clip->Frequency());
        uploads.push_back({clip, clip.get(), b});
        return b;
    }

    /// Frees the copies of clips that are gone (no voice holds them, so no source uses them).
    void Prune() {
        std::erase_if(uploads, [](Upload& u) {
            if (!u.clip.expired()) return false;
            alDeleteBuffers(1, &u.buffer);
            return true;
        });
    }

    void Release(Voice& v) {
        if (!v.source) return;
        alSourceStop(v.source);
        // Detaching the buffer lets Prune delete it later. Setting the voice's source to 0 marks
        // it as having no slot, so if it wins one again OnEndOfFrame resumes it from its own
        // clock.
        alSourcei(v.source, AL_BUFFER, 0);
        idle.push_back(v.source);
        v.source = 0;
    }
};

AudioSystem::AudioSystem(AudioOutput output) {
    Device* d = Device::CurrentOrNull();
    const bool headless = d && d->Options().headless;
    // Loopback opens even on a headless device, while Automatic does not. In the remaining cases
    // out_ stays null.
    if (output == AudioOutput::Loopback || (output == AudioOutput::Automatic && !headless)) out_ = Output::Open(output);
}

AudioSystem::~AudioSystem() {
    if (out_) {
        out_->MakeCurrent();
        for (auto& v : voices_) out_->Release(v);
    }
    voices_.clear();
}

AudioSystem& AudioSystem::Of(Device& d) {
    if (auto* s = d.Find<AudioSystem>()) return *s;
    return d.Add<AudioSystem>();
}

VoiceId AudioSystem::Play(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings, Vector3 position,
                          Transform* follow) {
    // Frames() also makes the samples of a clip that was waiting for its first read. Empty clips
    // are refused, so Advance can rely on a length above 0 when it wraps a loop.
    if (!clip || clip->Frames() == 0) return 0;
    Voice v;
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.settings = settings;
    v.position = follow ? follow->Position() : position;
    v.follow = follow;
    // The push may move the voices, so a pointer from Find must not be kept across a call to Play.
    // The voice gets an output source at the end of the frame, if it ranks high enough.
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

Voice* AudioSystem::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Voice* AudioSystem::Find(VoiceId id) const { return const_cast<AudioSystem*>(this)->Find(id); }

bool AudioSystem::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    // A pause-all does not count here; just the voice's own pause flag does.
    return v && !v->paused;
}

void AudioSystem::Stop(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    if (out_) {
        out_->MakeCurrent();
        // The source has to go back to the idle list before the voice is erased, or that slot
        // would be lost.
        out_->Release(*it);
    }
    voices_.erase(it);
}

void AudioSystem::SetPaused(VoiceId id, bool paused) {
    if (Voice* v = Find(id)) v->paused = paused;
}

void AudioSystem::FadeTo(VoiceId id, float target, float seconds, bool stopAtEnd) {
    Voice* v = Find(id);
    if (!v) return;
    v->fadeTarget = Mathf::Clamp01(target);
    // Each call overwrites this flag, so a new fade without it cancels a pending stop.
    v->stopAfterFade = stopAtEnd;
    if (seconds <= 0) {
        v->fade = v->fadeTarget;
        v->fadeRate = 0;
    } else {
        // The rate covers the distance left in the given time: from 0.5 to 0 over 2 s is 0.25 per
        // second.
        v->fadeRate = std::abs(v->fadeTarget - v->fade) / seconds;
    }
}

std::vector<VoiceId> AudioSystem::Tagged(std::string_view tag) const {
    std::vector<VoiceId> out;
    for (auto& v : voices_)
        if (v.settings.tag == tag) out.push_back(v.id);
    return out;
}

bool AudioSystem::IsTagPlaying(std::string_view tag) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.settings.tag == tag && !v.paused; });
}

int AudioSystem::StopTagged(std::string_view tag) {
    // Ids are collected first because Stop erases from voices_.
    auto ids = Tagged(tag);
    for (VoiceId id : ids) Stop(id);
    return static_cast<int>(ids.size());
}

void AudioSystem::SetCategoryVolume(std::string_view category, float volume) {
    volume = Mathf::Clamp01(volume);
    for (auto& [name, v] : categories_)
        if (name == category) {
            v = volume;
            return;
        }
    categories_.emplace_back(std::string(category), volume);
}

float AudioSystem::CategoryVolume(std::string_view category) const {
    for (auto& [name, v] : categories_)
        if (name == category) return v;
    return 1;
}

void AudioSystem::PauseAll(bool pause, float fadeSeconds) {
    pauseAll_ = pause;
    if (fadeSeconds <= 0) {
        pauseFade_ = pause ? 0.f : 1.f;
        pauseFadeRate_ = 0;
    } else {
        // The rate is for a full sweep from 0 to 1, so a change of mind midway takes less time:
        // resuming from 0.25 with a 2 s fade takes 1.5 s.
        pauseFadeRate_ = 1 / fadeSeconds;
    }
}

float AudioSystem::Gain(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? VoiceGain(*v) : 0.f;
}

void AudioSystem::AddListener(AudioListener& l) {
    std::erase_if(listeners_, [](const Ref<AudioListener>& r) { return !r; });
    if (!listeners_.empty())
        Log::Warning("sound: a second audio listener ({}) is ignored; the device hears through one",
                     l.ObjectOrNull() ? l.Name() : std::string("?"));
    // The ignored listener is stored too, so that it can take over when the first is disabled or
    // gone.
    listeners_.emplace_back(&l);
}

void AudioSystem::RemoveListener(AudioListener& l) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.Get() == &l; });
}

AudioListener* AudioSystem::Listener() const {
    for (auto& r : listeners_)
        if (r && r->IsActiveAndEnabled()) return r.Get();
    return nullptr;
}

bool AudioSystem::HasOutput() const { return out_ != nullptr; }
int AudioSystem::OutputVoiceLimit() const { return out_ ? static_cast<int>(out_->sources.size()) : 0; }
int AudioSystem::OutputRate() const { return out_ ? out_->rate : 0; }

// Mixes the next `frames` frames into interleaved stereo, and returns nothing outside loopback
// mode. It does not move the voices' clocks; that is left to OnEndOfFrame.
std::vector<float> AudioSystem::Render(int frames) {
    if (!out_ || !out_->render || frames <= 0) return {};
    std::vector<float> buf(static_cast<std::size_t>(frames) * 2);
    out_->MakeCurrent();
    out_->render(out_->device, buf.data(), frames);
    return buf;
}

Vector3 AudioSystem::EarPosition() const {
    AudioListener* l = Listener();
    return l ? l->GetTransform().Position() : Vector3{};
}

// Multiplies the volume, the fades and the category level by the distance roll-off. With
// minDistance 1, a voice 4 m away and a blend of 0.5, the roll-off is halfway between 1 and 0.25,
// or 0.625. The result may exceed 1; Place applies the upper limit.
float AudioSystem::VoiceGain(const Voice& v) const {
    const VoiceSettings& s = v.settings;
    if (s.mute || !masterOn_) return 0;
    float g = s.volume * v.fade * masterVolume_ * pauseFade_;
    if (!s.category.empty()) g *= CategoryVolume(s.category);
    const float blend = Mathf::Clamp01(s.spatialBlend);
    if (blend > 0) {
        // Inverse distance, clamped: full inside minDistance, min/d beyond, level from maxDistance on.
        const float minD = std::max(s.minDistance, 0.01f);
        const float maxD = std::max(s.maxDistance, minD);
        const float d = std::clamp((v.position - EarPosition()).Magnitude(), minD, maxD);
        g *= Mathf::LerpUnclamped(1.f, minD / d, blend);
    }
    return std::max(g, 0.f);
}

void AudioSystem::Advance(float dt) {
    if (pauseFadeRate_ > 0) {
        const float target = pauseAll_ ? 0.f : 1.f;
        const float step = pauseFadeRate_ * dt;
        // The last step lands exactly on the target, which the equality test on the next line
        // depends on.
        pauseFade_ = std::abs(target - pauseFade_) <= step ? target : pauseFade_ + (target > pauseFade_ ? step : -step);
        if (pauseFade_ == target) pauseFadeRate_ = 0;
    }
    // Time stands still once a pause-all has faded out; a resume starts it at once.
    const bool frozen = pauseAll_ && pauseFade_ <= 0;
    std::vector<VoiceId> ended;
    for (auto& v : voices_) {
        if (v.owned) {
            // The source's fields are read again each frame, which is how changes to them are
            // heard. A missing or inactive source ends the voice.
            AudioSource* src = v.owner.Get();
            if (!src || !src->IsActiveAndEnabled()) {
                ended.push_back(v.id);
                continue;
            }
            VoiceSettings& s = v.settings;
            s.volume = src->volume * v.ownerScale;
            s.pitch = src->pitch;
            s.loop = src->loop && !v.oneShot;
            s.mute = src->mute;
            s.spatialBlend = src->spatialBlend;
            s.minDistance = src->minDistance;
            s.maxDistance = src->maxDistance;
            s.priority = src->priority;
            v.position = src->GetTransform().Position();
        } else if (Transform* t = v.follow.Get(); t && t->Object().ActiveInHierarchy()) {
            v.position = t->Position();
        }
        if (v.fadeRate > 0) {
            const float step = v.fadeRate * dt;
            if (std::abs(v.fadeTarget - v.fade) <= step) {
                v.fade = v.fadeTarget;
                v.fadeRate = 0;
            } else {
                v.fade += v.fadeTarget > v.fade ? step : -step;
            }
        }
        // Fades run for paused voices too, so a fade-out with a stop completes even during a
        // pause.
        if (v.stopAfterFade && v.fadeRate == 0 && v.fade <= 0) {
            ended.push_back(v.id);
            continue;
        }
        // A new voice gets no time in its first frame, because its output source starts after this
        // call. Counting a 0.05 s frame would skip the first 50 ms of the sound.
        if (v.fresh) {
            v.fresh = false;
            continue;
        }
        if (frozen || v.paused) continue;
        // The clock counts clip seconds: a 0.02 s frame at pitch 2 advances it by 0.04. A negative
        // pitch counts as 0.
        v.time += static_cast<double>(dt) * std::max(v.settings.pitch, 0.f);
        const double length = v.clip->Length();
        if (v.time >= length) {
            if (v.settings.loop) {
                // Keeps the overshoot, so the loop stays in step: 3.2 s into a 1.5 s clip becomes
                // 0.2 s.
                v.time = std::fmod(v.time, length);
            } else {
                ended.push_back(v.id);
            }
        }
    }
    // Stopping waits until the loop is over, since Stop erases from the list being walked.
    for (VoiceId id : ended) Stop(id);
}

void AudioSystem::Place(Voice& v) {
    const VoiceSettings& s = v.settings;
    const ALuint src = v.source;
    alSourcef(src, AL_GAIN, std::min(VoiceGain(v), kMaxGain));
    alSourcef(src, AL_PITCH, std::max(s.pitch, 0.01f));
    alSourcei(src, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // Direction in the ear's frame, pulled towards straight ahead as the blend falls to 0.
    Vector3 dir = Vector3::Forward();
    const float blend = Mathf::Clamp01(s.spatialBlend);
    if (blend > 0) {
        Vector3 rel = v.position - EarPosition();
        // Undoes the listener's rotation, turning a world offset into one seen from the ear.
        if (AudioListener* l = Listener()) rel = Quaternion::Inverse(l->GetTransform().Rotation()) * rel;
        if (rel.Magnitude() > 1e-4f) {
            const Vector3 mixed = Vector3::LerpUnclamped(Vector3::Forward(), rel.Normalized(), blend);
            // At a blend of 0.5 a voice directly behind cancels out against straight ahead,
            // leaving nothing to normalise, so its real direction is used. A voice directly to the
            // right ends up 45 degrees off centre.
            dir = mixed.Magnitude() > 1e-3f ? mixed.Normalized() : rel.Normalized();
        }
    }
    // Left-handed (+Z ahead) to the library's right-handed frame (-Z ahead).
    alSource3f(src, AL_POSITION, dir.x, dir.y, -dir.z);
}

void AudioSystem::OnEndOfFrame() {
    Device& d = Device::Current();
    if (out_) out_->MakeCurrent();
    // Unscaled time keeps sounds at normal speed whatever the game's time scale is. This runs
    // without an output too, so voices still end.
    Advance(d.Time().UnscaledDelta());
    if (!out_) return;

    // Output slots go to the most important voices, then the loudest.
    std::vector<std::size_t> order(voices_.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<float> gains(voices_.size());
    // Gains are computed once, after Advance has updated the positions and fades, and not again
    // for each comparison.
    for (std::size_t i = 0; i < voices_.size(); ++i) gains[i] = VoiceGain(voices_[i]);
    // A lower priority number comes first. The stable sort keeps ties in list order, so equal
    // voices do not trade slots from frame to frame.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (voices_[a].settings.priority != voices_[b].settings.priority)
            return voices_[a].settings.priority < voices_[b].settings.priority;
        return gains[a] > gains[b];
    });
    const std::size_t heard = std::min(order.size(), out_->sources.size());
    // Losers give up their sources before winners take any. A source is either idle or held by a
    // voice, so the loop below finds one for each voice that needs it: with 40 voices and 32
    // sources, 8 are released here.
    for (std::size_t k = heard; k < order.size(); ++k) out_->Release(voices_[order[k]]);

    const bool frozen = pauseAll_ && pauseFade_ <= 0;
    for (std::size_t k = 0; k < heard; ++k) {
        Voice& v = voices_[order[k]];
        const bool fresh = v.source == 0;
        if (fresh) {
            v.source = out_->idle.back();
            out_->idle.pop_back();
            alSourcei(v.source, AL_BUFFER, static_cast<ALint>(out_->BufferFor(v.clip)));
        }
        // A voice that regains a slot joins where its clock has got to, not at the start of the
        // clip.
        if (fresh || v.seek) alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(v.time));
        v.seek = false;
        Place(v);
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        const bool wantPlaying = !v.paused && !frozen;
        // A stopped source is left alone: the library may reach the clip's end slightly before the
        // voice's clock does, and playing it again would repeat the start.
        if (wantPlaying && (fresh || state == AL_PAUSED || state == AL_INITIAL)) {
            alSourcePlay(v.source);
        } else if (!wantPlaying && state == AL_PLAYING) {
            alSourcePause(v.source);
        }
    }
    // Runs after ended voices have been removed, so clips that they alone kept alive lose their
    // buffers in the same frame.
    out_->Prune();
}

}  // namespace engine
