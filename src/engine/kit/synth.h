#pragma once
// The sound kit: every sound the game plays is made here from a seed, so the same seed always
// gives the same samples. Building blocks (oscillators, envelopes, filters, distortion, echo,
// reverb) work on mono signals at kSampleRate; recipes layer them into the game's sounds, which
// come out normalised below full scale. Music loops come from a small step sequencer and wrap
// their tails round, so they loop without a click.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace engine::synth {

inline constexpr int kSampleRate = 44100;  ///< samples per second of every signal here

/// Mono samples at kSampleRate, nominally -1..1.
using Signal = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise };

/// The kit's own seeded source of noise and variation.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t Next();
    float Unit();     ///< 0..1
    float Bipolar();  ///< -1..1
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint64_t state_;
};

/// Attack, decay to the sustain level, hold there, release to silence; all in seconds.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.1f;
    float sustain = 0;  ///< 0..1 of the peak
    float hold = 0;
    float release = 0;
    float At(float t) const;  ///< level at `t` seconds, 0..1
    float Length() const { return attack + decay + hold + release; }
};

/// One oscillator note.
struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440;  ///< pitch at the start; sweeps exponentially to endHz
    float endHz = 0;      ///< 0 = no sweep
    float seconds = 0;    ///< 0 = the envelope's length
    Envelope envelope;
    float gain = 1;
};

Signal Render(const Tone& tone, Rng& rng);
Signal Silence(float seconds);
float Seconds(const Signal& s);
/// Largest absolute sample.
float Peak(const Signal& s);

/// One-pole filters; `hz` is the -3 dB corner.
void LowPass(Signal& s, float hz);
void HighPass(Signal& s, float hz);
/// Resonant band pass around `hz`; higher `q` is narrower and rings longer (0.5..20).
void BandPass(Signal& s, float hz, float q);
/// Soft clipping; `drive` 1 is gentle, 10 is harsh.
void Distort(Signal& s, float drive);
/// Adds `add` times `gain` into `into`, starting `atSeconds` in; `into` grows to fit.
void Mix(Signal& into, const Signal& add, float gain = 1, float atSeconds = 0);
/// `repeats` copies, each `delaySeconds` later and `feedback` times quieter.
void Echo(Signal& s, float delaySeconds, float feedback, int repeats);
/// A short room: `size` 0..1 (small room .. hall), `wet` 0..1. The signal grows by the tail.
void Reverb(Signal& s, float size, float wet);
/// Scales so the peak is `peak` (silence stays silent).
void Normalize(Signal& s, float peak = 0.9f);
/// Short linear fades at both ends, in seconds, against clicks.
void Fade(Signal& s, float inSeconds, float outSeconds);

std::shared_ptr<AudioClip> ToClip(Signal s, std::string name);
/// A clip that renders `make` the first time it is played or read, and keeps the result.
std::shared_ptr<AudioClip> ToClipOnFirstUse(std::function<Signal()> make, std::string name);

/// A loop of `steps` equal steps at `bpm`; hits and notes are laid on steps.
class StepSequencer {
public:
    StepSequencer(float bpm, int stepsPerBeat, int steps);
    static constexpr int kRest = -100;  ///< a note step that plays nothing

    /// `hit` on every 'x' of `pattern` (any other character rests), e.g. "x...x...".
    void Hits(std::string_view pattern, const Signal& hit, float gain = 1);
    /// One note per step, as semitones over `rootHz` (kRest for none), each `lengthSteps` long,
    /// made by `instrument(hz, seconds)`.
    void Notes(const std::vector<int>& semitones, float rootHz, const std::function<Signal(float, float)>& instrument,
               float gain = 1, int lengthSteps = 1);
    float StepSeconds() const { return stepSeconds_; }
    /// The loop; whatever rings past its end is folded back onto its start.
    Signal Render() const;

private:
    float stepSeconds_;
    int steps_;
    Signal mix_;
};

enum class GunClass { Pistol, Rifle, Shotgun, Sniper, MachineGun, RocketLauncher };
enum class Surface { Concrete, Sand, Snow, Metal, Flesh };

Signal GunShot(GunClass gun, std::uint64_t seed);
Signal Explosion(std::uint64_t seed);
Signal GrenadeBounce(std::uint64_t seed);
/// A heavy door: the latch's knock, a rumbling, grinding slide of about two seconds, and its stop.
Signal GateOpen(std::uint64_t seed);
Signal DryFire(std::uint64_t seed);
Signal ReloadClick(std::uint64_t seed);
Signal WeaponSwitch(std::uint64_t seed);
/// Concrete, metal or flesh (sand and snow sound as concrete, softer).
Signal Impact(Surface surface, std::uint64_t seed);
/// Flesh sounds as sand.
Signal Footstep(Surface surface, bool run, std::uint64_t seed);
Signal Jump(std::uint64_t seed);
Signal Land(std::uint64_t seed);
Signal UiClick(std::uint64_t seed);
Signal UiHover(std::uint64_t seed);
Signal UiError(std::uint64_t seed);
Signal Pickup(std::uint64_t seed);
Signal KillConfirm(std::uint64_t seed);
Signal RoundComplete(std::uint64_t seed);
Signal WinFanfare(std::uint64_t seed);
/// Calm, slow pads and a soft arpeggio; loops.
Signal MenuMusic(std::uint64_t seed);
/// Driving drums and bass; loops.
Signal MatchMusic(std::uint64_t seed);

struct Recipe {
    std::string_view name;  ///< "shot_pistol", "step_run_snow", "music_menu", ...
    Signal (*make)(std::uint64_t seed);
    bool loops = false;
};
/// Every sound of the kit, once.
const std::vector<Recipe>& Recipes();
/// The named recipe's sound as a clip named after it; null for an unknown name.
std::shared_ptr<AudioClip> Make(std::string_view name, std::uint64_t seed = 1);

}  // namespace engine::synth
