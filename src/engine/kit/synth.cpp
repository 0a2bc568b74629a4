/*
 * Makes sound effects and loops as mono float samples at kSampleRate. Render turns a Tone into a
 * Signal, drawing noise from the caller's Rng; the filters and effects then change that Signal in
 * place, and some of them lengthen it. ToClip wraps the result for playback. StepSequencer adds
 * hits and notes into one loop buffer of fixed length, whose tails wrap round to the start.
 * Samples are not limited to -1..1 along the way, so Normalize belongs after the steps that add up
 * levels.
 */
#include "engine/kit/synth.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

namespace {
constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kSampleRate);
/// Octave rows of the pink noise generator; more rows reach lower.
constexpr int kPinkRows = 12;

// Part samples are cut off. Negative times become 0, since converting a negative float to an
// unsigned size is undefined.
std::size_t SamplesFor(float seconds) { return static_cast<std::size_t>(std::max(seconds, 0.f) * kRate); }
}  // namespace

Rng::Rng(std::uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull) {}

std::uint64_t Rng::Next() {
    // splitmix64: good enough spread for noise, and one word of state.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1 without
// rounding up to it.
float Rng::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
float Rng::Bipolar() { return Unit() * 2 - 1; }

// Each stage takes its length off t before the next is tested. A stage of length 0 fails its test
// and is never divided by. With attack 0.1, decay 0.1, sustain 0.5, hold 0.2 and release 0.4, t =
// 0.6 is halfway through the release and gives 0.25.
float Envelope::At(float t) const {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    t -= attack;
    if (t < decay) return 1 + (sustain - 1) * (t / decay);
    t -= decay;
    if (t < hold) return sustain;
    t -= hold;
    if (t < release) return sustain * (1 - t / release);
    return 0;
}

Signal Render(const Tone& tone, Rng& rng) {
    const float seconds = tone.seconds > 0 ? tone.seconds : tone.envelope.Length();
    Signal s(SamplesFor(seconds));
    const float endHz = tone.endHz > 0 ? tone.endHz : tone.startHz;
    const float ratio = endHz / tone.startHz;
    float phase = 0;  // 0..1
    float pinkRows[kPinkRows] = {};
    float pinkSum = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch moves by equal ratios in equal times: a sweep from 400 to 100 Hz passes 200 Hz
        // at the halfway point, not 250.
        const float hz = tone.startHz * std::pow(ratio, t / seconds);
        float v = 0;
        switch (tone.wave) {
            case Wave::Sine:
                v = std::sin(kTau * phase);
                break;
            case Wave::Square:
                v = phase < 0.5f ? 1.f : -1.f;
                break;
            case Wave::Saw:
                v = 2 * phase - 1;
                break;
            case Wave::Triangle:
                v = phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
                break;
            case Wave::WhiteNoise:
                v = rng.Bipolar();
                break;
            case Wave::PinkNoise: {
                // Each row holds a random value that is redrawn half as often as the row before,
                // so every octave gets about the same energy.
                const int row = std::min(std::countr_zero(static_cast<unsigned>(i + 1)), kPinkRows - 1);
                const float fresh = rng.Bipolar();
                // Swapping the old value for the new one keeps the sum current without adding up
                // all rows. Row 0 changes on every second sample, row 1 on every fourth.
                pinkSum += fresh - pinkRows[row];
                pinkRows[row] = fresh;
                v = (pinkSum + rng.Bipolar()) / (kPinkRows + 1) * 2.f;
                break;
            }
        }
        s[i] = v * tone.envelope.At(t) * tone.gain;
        // The phase is accumulated, not computed from t, so the wave stays continuous while the
        // pitch slides. Wrapping it keeps the float precise in long sounds.
        phase += hz / kRate;
        phase -= std::floor(phase);
    }
    return s;
}

Signal Silence(float seconds) { return Signal(SamplesFor(seconds)); }
float Seconds(const Signal& s) { return static_cast<float>(s.size()) / kRate; }

float Peak(const Signal& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

void LowPass(Signal& s, float hz) {
    // One-pole smoothing: each output moves the fraction a towards the input. At the upper clamp,
    // half the sample rate, a is 1 - exp(-π), about 0.96, so the sound passes nearly unchanged.
    const float a = 1 - std::exp(-kTau * std::clamp(hz, 1.f, kRate / 2) / kRate);
    float y = 0;
    for (float& v : s) v = y += a * (v - y);
}

void HighPass(Signal& s, float hz) {
    const float a = 1 - std::exp(-kTau * std::clamp(hz, 1.f, kRate / 2) / kRate);
    float low = 0;
    for (float& v : s) {
        // Tracks the low part as LowPass does and keeps what is left over.
        low += a * (v - low);
        v -= low;
    }
}

void BandPass(Signal& s, float hz, float q) {
    // State-variable filter, run twice per sample so that it stays stable up to high corners.
    const float f = 2 * std::sin(std::numbers::pi_v<float> * std::clamp(hz, 10.f, kRate / 8) / (2 * kRate));
    const float damp = 1 / std::clamp(q, 0.5f, 20.f);
    float low = 0, band = 0;
    for (float& v : s) {
        for (int pass = 0; pass < 2; ++pass) {
            const float high = v - low - damp * band;
            band += f * high;
            low += f * band;
        }
        // The band output peaks at about q times the input; multiplying by 1/q brings the centre
        // back to about its original level.
        v = band * damp;
    }
}

void Distort(Signal& s, float drive) {
    if (drive <= 0) return;
    // Scales so that an input of 1 still gives 1. With drive 2, a sample of 0.5 rises to about
    // 0.79. A drive of 0 would divide by zero here, hence the early return.
    const float norm = 1 / std::tanh(drive);
    for (float& v : s) v = std::tanh(v * drive) * norm;
}

void Mix(Signal& into, const Signal& add, float gain, float atSeconds) {
    const std::size_t at = SamplesFor(atSeconds);
    // Grows the target when needed and never shortens it. `add` must be a different Signal from
    // `into`, because the resize would change both.
    if (into.size() < at + add.size()) into.resize(at + add.size());
    for (std::size_t i = 0; i < add.size(); ++i) into[at + i] += add[i] * gain;
}

void Echo(Signal& s, float delaySeconds, float feedback, int repeats) {
    // Repeats are made from this copy, so they don't echo one another. With feedback 0.5 the gains
    // are 0.5, 0.25, 0.125 and so on.
    const Signal dry = s;
    float g = 1;
    for (int k = 1; k <= repeats; ++k) {
        g *= feedback;
        Mix(s, dry, g, delaySeconds * static_cast<float>(k));
    }
}

void Reverb(Signal& s, float size, float wet) {
    size = std::clamp(size, 0.f, 1.f);
    const float tail = 0.15f + 1.2f * size;  // seconds of ring
    const std::size_t n = s.size() + SamplesFor(tail);
    Signal dry = s;
    dry.resize(n);
    Signal out(n);
    // Parallel feedback delays of unrelated lengths smear the sound into a room...
    const float delaysMs[] = {29.3f, 34.1f, 39.7f, 45.2f};
    for (float ms : delaysMs) {
        const std::size_t d = std::max<std::size_t>(1, SamplesFor(ms * (0.4f + size) / 1000));
        // ...each fed back so that it has fallen by 60 dB after `tail` seconds.
        const float fb = std::pow(0.001f, static_cast<float>(d) / kRate / tail);
        Signal line(n);
        float damped = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float back = i >= d ? line[i - d] : 0.f;
            damped += 0.4f * (back - damped);  // walls swallow the highs
            line[i] = dry[i] + fb * damped;
            out[i] += line[i] * 0.25f;
        }
    }
    // ...and two all-pass stages thicken it without colouring it.
    for (float ms : {5.1f, 1.7f}) {
        const std::size_t d = SamplesFor(ms / 1000);
        const float g = 0.6f;
        // The stage reads older inputs after their places in `out` have been overwritten, so it
        // needs its own copy.
        Signal in = out;
        for (std::size_t i = 0; i < n; ++i) {
            const float delayedIn = i >= d ? in[i - d] : 0.f;
            const float delayedOut = i >= d ? out[i - d] : 0.f;
            out[i] = -g * in[i] + delayedIn + g * delayedOut;
        }
    }
    s.resize(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = dry[i] * (1 - wet) + out[i] * wet;
    // The tail is quiet but not zero where the buffer ends; the short fade prevents a click.
    Fade(s, 0, 0.02f);
}

void Normalize(Signal& s, float peak) {
    const float p = Peak(s);
    // A silent or empty signal stays as it is, which avoids dividing by zero.
    if (p <= 0) return;
    const float k = peak / p;
    for (float& v : s) v *= k;
}

void Fade(Signal& s, float inSeconds, float outSeconds) {
    const std::size_t in = std::min(SamplesFor(inSeconds), s.size());
    const std::size_t out = std::min(SamplesFor(outSeconds), s.size());
    // A fade-in over 4 samples multiplies by 0, 0.25, 0.5 and 0.75; the fade-out mirrors this, so
    // the very last sample becomes 0.
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

std::shared_ptr<AudioClip> ToClip(Signal s, std::string name) {
    return std::make_shared<AudioClip>(std::move(s), 1, kSampleRate, std::move(name));
}

std::shared_ptr<AudioClip> ToClipOnFirstUse(std::function<Signal()> make, std::string name) {
    // Passes on the function instead of samples, so nothing is rendered here. Whatever `make`
    // captures by reference must still exist when it is called.
    return std::make_shared<AudioClip>(std::move(make), 1, kSampleRate, std::move(name));
}

StepSequencer::StepSequencer(float bpm, int stepsPerBeat, int steps)
    : stepSeconds_(60.f / bpm / static_cast<float>(stepsPerBeat)), steps_(steps) {
    // One step is rounded to whole samples before multiplying, so dividing the length by steps_
    // later gives back the exact step. `steps` must be at least 1.
    mix_.resize(static_cast<std::size_t>(std::lround(stepSeconds_ * kRate)) * static_cast<std::size_t>(steps_));
}

void StepSequencer::Hits(std::string_view pattern, const Signal& hit, float gain) {
    const std::size_t step = mix_.size() / static_cast<std::size_t>(steps_);
    for (std::size_t i = 0; i < pattern.size() && static_cast<int>(i) < steps_; ++i) {
        // Only 'x' triggers; any other character is a rest. A pattern shorter than the loop is not
        // repeated, and extra characters are ignored.
        if (pattern[i] != 'x') continue;
        const std::size_t at = i * step;
        // The modulo carries a tail past the end back to the start: with 16 steps, a hit on the
        // last one that rings for two steps also sounds on the first, as a seamless loop needs.
        for (std::size_t k = 0; k < hit.size(); ++k) mix_[(at + k) % mix_.size()] += hit[k] * gain;
    }
}

void StepSequencer::Notes(const std::vector<int>& semitones, float rootHz,
                          const std::function<Signal(float, float)>& instrument, float gain, int lengthSteps) {
    const std::size_t step = mix_.size() / static_cast<std::size_t>(steps_);
    for (std::size_t i = 0; i < semitones.size() && static_cast<int>(i) < steps_; ++i) {
        if (semitones[i] == kRest) continue;
        // Twelve semitones double the frequency; 7 above a root of 220 Hz gives about 329.6 Hz.
        const float hz = rootHz * std::exp2(static_cast<float>(semitones[i]) / 12.f);
        // The instrument gets the pitch and the wanted length in seconds, but may return a longer
        // note, whose tail wraps like that of a hit.
        const Signal note = instrument(hz, stepSeconds_ * static_cast<float>(lengthSteps));
        const std::size_t at = i * step;
        for (std::size_t k = 0; k < note.size(); ++k) mix_[(at + k) % mix_.size()] += note[k] * gain;
    }
}

// Returns a copy of the plain sum, so more layers can be added afterwards.
Signal StepSequencer::Render() const { return mix_; }

}  // namespace engine::synth
