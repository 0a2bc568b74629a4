// The match's tune as a listener meets it: loud enough all through yet below the effects, a steady
// beat, notes in its key rather than noise, and a loop that wraps without a click. With
// QM_KEEP_SOUNDS set to a folder, the tune is written there as a WAV file to listen to.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "content/sounds.h"

namespace match_music_test {

namespace {

using engine::synth::kSampleRate;
using engine::synth::Signal;

const Signal& Tune() {
    static const Signal s = content::MatchMusic();
    return s;
}

float Rms(const Signal& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count && i < s.size(); ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

/// Power of `hz` over a stretch of the signal (Goertzel), with a window against leakage.
double Power(const Signal& s, std::size_t from, std::size_t count, float hz) {
    const double w = 2 * std::numbers::pi * hz / kSampleRate;
    double a = 0, b = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(count));
        const double next = s[from + i] * hann + 2 * std::cos(w) * a - b;
        b = a;
        a = next;
    }
    return a * a + b * b - 2 * std::cos(w) * a * b;
}

void WriteWav(const Signal& s, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto data = static_cast<std::uint32_t>(s.size() * 2);
    out << "RIFF";
    put(36 + data, 4);
    out << "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(kSampleRate, 4), put(kSampleRate * 2, 4), put(2, 2), put(16, 2);
    out << "data";
    put(data, 4);
    for (float v : s) put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -1.f, 1.f) * 32767)), 2);
}

TEST(MatchMusic, PlaysAtAnEvenLevelUnderTheEffects) {
    const Signal& s = Tune();
    if (const char* folder = std::getenv("QM_KEEP_SOUNDS"))
        WriteWav(s, std::filesystem::path(folder) / "match_music.wav");
    const float seconds = static_cast<float>(s.size()) / kSampleRate;
    EXPECT_GT(seconds, 20.f) << "a loop long enough not to nag over a round";
    EXPECT_LT(seconds, 60.f);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, 0.75f) << "room for the shots over it";
    EXPECT_GT(peak, 0.5f);
    // No second of it falls silent or swells far over the rest.
    const float whole = Rms(s, 0, s.size());
    for (std::size_t at = 0; at + kSampleRate <= s.size(); at += kSampleRate) {
        const float level = Rms(s, at, kSampleRate);
        EXPECT_GT(level, whole * 0.5f) << "at " << at / kSampleRate << " s";
        EXPECT_LT(level, whole * 1.8f) << "at " << at / kSampleRate << " s";
    }
}

TEST(MatchMusic, HasASteadyBeat) {
    // The loudness in 10 ms frames repeats every beat (half a second at 120 a minute) far more
    // than at a lag off the beat.
    const Signal& s = Tune();
    const std::size_t frame = kSampleRate / 100;
    std::vector<float> envelope;
    for (std::size_t at = 0; at + frame <= s.size(); at += frame) envelope.push_back(Rms(s, at, frame));
    float mean = 0;
    for (float e : envelope) mean += e;
    mean /= static_cast<float>(envelope.size());
    auto correlation = [&](std::size_t lag) {
        double sum = 0, norm = 0;
        for (std::size_t i = 0; i + lag < envelope.size(); ++i) {
            sum += double(envelope[i] - mean) * (envelope[i + lag] - mean);
            norm += double(envelope[i] - mean) * (envelope[i] - mean);
        }
        return sum / norm;
    };
    EXPECT_GT(correlation(50), 0.3) << "on the beat";
    EXPECT_GT(correlation(50), correlation(37) + 0.2) << "against three quarters of a beat";
}

TEST(MatchMusic, SoundsInItsKeyNotAsNoise) {
    // Over the opening bar of A minor, the tones of the chord (A, C, E) carry far more than the
    // notes a semitone beside them (A#, C#, D#), which noise would give as much. The octaves over
    // the kick's sweep are weighed.
    const Signal& s = Tune();
    const std::size_t count = kSampleRate * 2;  // the first bar
    double inKey = 0, offKey = 0;
    for (float octave : {2.f, 4.f}) {
        for (float hz : {110.f, 130.81f, 164.81f}) inKey += Power(s, 0, count, hz * octave);
        for (float hz : {116.54f, 138.59f, 155.56f}) offKey += Power(s, 0, count, hz * octave);
    }
    EXPECT_GT(inKey, offKey * 8);
}

TEST(MatchMusic, WrapsRoundWithoutAClick) {
    // The step from the last sample to the first is no bigger than the tune's own steps.
    const Signal& s = Tune();
    float largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest * 0.5f);
    EXPECT_GT(Rms(s, 0, kSampleRate / 10), 0.02f) << "it starts at once, with no gap";
}

}  // namespace

}  // namespace match_music_test
