/*
 * Checks the sound generator by measuring the samples it returns, since nothing can be listened to
 * here. The helpers in the unnamed namespace reduce a signal to one number each: spectral
 * brightness, sign changes or unevenness of level. The tests render sounds with fixed seeds, pass
 * them through those helpers and compare the numbers with each other or with wide limits. No state
 * is shared between tests, so they can run in any order. Sample positions written as plain numbers
 * assume 44,100 samples a second, so they have to change along with kSampleRate.
 */
#include "engine/kit/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "engine/audio/audio_clip.h"

namespace synth_test {

using namespace engine::synth;

namespace {

/// Centre of mass of the power spectrum, in Hz, over Hann-windowed 2048-sample frames.
float Centroid(const Signal& s) {
    // The length must stay a power of two, because the radix-2 passes below halve it down to
    // pairs.
    constexpr std::size_t n = 2048;
    double weighted = 0, total = 0;
    // A signal shorter than one frame still gets a single frame, padded with zeros. A longer one
    // loses its incomplete last frame: 3000 samples give one frame and the final 952 are ignored.
    for (std::size_t start = 0; start + n <= std::max(s.size(), n); start += n) {
        std::vector<std::complex<double>> a(n);
        for (std::size_t i = 0; i < n && start + i < s.size(); ++i)
            a[i] = s[start + i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / n));
        // In-place radix-2 transform.
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            // Puts the samples in bit-reversed order by adding one to j from its top bit
            // downwards. Swapping only when i < j keeps a pair from being swapped back.
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        // Each pass joins neighbouring transforms of len / 2 points into transforms of len points,
        // so the order set up above must already be in place.
        for (std::size_t len = 2; len <= n; len <<= 1) {
            const auto w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
            for (std::size_t i = 0; i < n; i += len) {
                std::complex<double> wk = 1;
                for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                    auto u = a[i + k], v = a[i + k + len / 2] * wk;
                    a[i + k] = u + v;
                    a[i + k + len / 2] = u - v;
                }
            }
        }
        // Bin 0 is left out so a constant offset adds nothing, and the upper half only mirrors the
        // lower for real input. Bin k stands for k * 44100 / 2048 Hz, about 21.5 Hz a step. Sums
        // run over all frames, so loud frames count for more than quiet ones.
        for (std::size_t k = 1; k < n / 2; ++k) {
            const double m = std::norm(a[k]);
            weighted += m * static_cast<double>(k) * kSampleRate / static_cast<double>(n);
            total += m;
        }
    }
    return total > 0 ? static_cast<float>(weighted / total) : 0.f;
}

// Zero counts as positive, so a sample resting on zero does not add an extra crossing between two
// positive ones. A plain tone gives two crossings a cycle.
int ZeroCrossings(const Signal& s) {
    int c = 0;
    for (std::size_t i = 1; i < s.size(); ++i) c += (s[i - 1] < 0) != (s[i] < 0);
    return c;
}

/// How much the level jumps about over 10 ms frames (0 = steady).
float Pulsing(const Signal& s) {
    // Takes the standard deviation of the frame levels over their mean, so overall loudness
    // cancels out. The signal needs at least one full frame of 441 samples and some sound in it,
    // as the mean is the divisor.
    std::vector<double> rms;
    for (std::size_t at = 0; at + 441 <= s.size(); at += 441) {
        double sum = 0;
        for (std::size_t i = 0; i < 441; ++i) sum += s[at + i] * s[at + i];
        rms.push_back(std::sqrt(sum / 441));
    }
    double mean = 0, var = 0;
    for (double r : rms) mean += r / static_cast<double>(rms.size());
    for (double r : rms) var += (r - mean) * (r - mean) / static_cast<double>(rms.size());
    return static_cast<float>(std::sqrt(var) / mean);
}

// The envelope climbs in 1 ms and then holds full level for the whole length, so a later change in
// peak comes from the effect under test.
Signal Sine(float hz, float seconds = 1) {
    Rng rng(1);
    return Render({.wave = Wave::Sine,
                   .startHz = hz,
                   .seconds = seconds,
                   .envelope = {.attack = 0.001f, .decay = 0, .sustain = 1, .hold = seconds}},
                  rng);
}

}  // namespace

TEST(Synth, EveryRecipeIsDeterministicUnclippedAndAudible) {
    for (const Recipe& r : Recipes()) {
        SCOPED_TRACE(std::string(r.name));
        const Signal a = r.make(7), b = r.make(7);
        EXPECT_EQ(a, b);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](float v) { return std::isfinite(v); }));
        EXPECT_LE(Peak(a), 1.f);
        EXPECT_GE(Peak(a), 0.3f);
        // Loops and one-shot effects are told apart by length: more than 4 s and under 20 s for a
        // loop, under 4 s for the rest.
        if (r.loops) {
            EXPECT_GT(Seconds(a), 4.f);
            EXPECT_LT(Seconds(a), 20.f);
        } else {
            EXPECT_LT(Seconds(a), 4.f) << "effects are short";
        }
    }
}

TEST(Synth, RecipeNamesAreUniqueAndMakeClips) {
    const auto& all = Recipes();
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i].name, all[j].name);
    // The clip must hold exactly the samples of the direct call with the same seed, which shows
    // that Make passes the seed on and leaves the sound as it is.
    auto clip = Make("shot_pistol", 3);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "shot_pistol");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), kSampleRate);
    EXPECT_EQ(clip->Samples(), GunShot(GunClass::Pistol, 3));
    EXPECT_EQ(Make("shot_laser"), nullptr);
}

TEST(Synth, SeedsVaryTheSound) {
    // The unary plus turns the lambda into a plain function pointer. Without it the list would mix
    // a closure with function pointers and its element type could not be deduced.
    for (auto make : {+[](std::uint64_t s) { return GunShot(GunClass::Rifle, s); }, &Explosion, &MatchMusic})
        EXPECT_NE(make(1), make(2));
}

TEST(Synth, GunClassesSoundDifferent) {
    // The order matters: the length checks at the end pick guns by position, with 0 the pistol, 1
    // the rifle, 3 the sniper and 4 the machine gun.
    const GunClass guns[] = {GunClass::Pistol, GunClass::Rifle,      GunClass::Shotgun,
                             GunClass::Sniper, GunClass::MachineGun, GunClass::RocketLauncher};
    struct Print {
        float seconds, centroid;
    };
    std::vector<Print> prints;
    for (GunClass g : guns) {
        Signal s = GunShot(g, 1);
        prints.push_back({Seconds(s), Centroid(s)});
    }
    // Two values differ when the gap is over 15% of the larger one. Lengths of 1.0 s and 0.8 s are
    // apart, 1.0 s and 0.9 s are not. A pair of guns needs to differ in length or in brightness,
    // not in both.
    auto apart = [](float a, float b) { return std::abs(a - b) > 0.15f * std::max(a, b); };
    for (std::size_t i = 0; i < prints.size(); ++i)
        for (std::size_t j = i + 1; j < prints.size(); ++j)
            EXPECT_TRUE(apart(prints[i].seconds, prints[j].seconds) || apart(prints[i].centroid, prints[j].centroid))
                << "classes " << i << " and " << j << ": " << prints[i].seconds << " s " << prints[i].centroid
                << " Hz vs " << prints[j].seconds << " s " << prints[j].centroid << " Hz";
    // The sniper rings longest of the bullets, the machine gun is the shortest.
    EXPECT_GT(prints[3].seconds, prints[1].seconds);
    EXPECT_LT(prints[4].seconds, prints[0].seconds);
}

TEST(Synth, SurfacesAndPaceChangeTheStep) {
    const Surface surfaces[] = {Surface::Concrete, Surface::Sand, Surface::Snow, Surface::Metal};
    std::vector<float> centroids;
    for (Surface s : surfaces) {
        const Signal walk = Footstep(s, false, 1), run = Footstep(s, true, 1);
        EXPECT_LT(Seconds(run), Seconds(walk)) << static_cast<int>(s);
        centroids.push_back(Centroid(walk));
    }
    for (std::size_t i = 0; i < centroids.size(); ++i)
        for (std::size_t j = i + 1; j < centroids.size(); ++j)
            EXPECT_GT(std::abs(centroids[i] - centroids[j]), 100.f) << i << " vs " << j;
    EXPECT_LT(Centroid(Impact(Surface::Flesh, 1)), Centroid(Impact(Surface::Concrete, 1)));
    EXPECT_GT(Seconds(Impact(Surface::Metal, 1)), Seconds(Impact(Surface::Flesh, 1))) << "metal rings";
}

TEST(Synth, OscillatorsRunAtTheirPitch) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        Rng rng(1);
        // The saw's mean sits a hair off zero, so count its falling edges instead of its crossings.
        Signal s = Render(
            {.wave = w, .startHz = 441, .seconds = 1, .envelope = {.attack = 0, .decay = 0, .sustain = 1, .hold = 1}},
            rng);
        // One cycle at 441 Hz is 100 samples, so a drop of more than 1 between neighbours marks
        // the saw's jump. The counter i goes up before each read, so the first comparison is s[1]
        // with s[0], matching the range that starts at the second sample.
        const int cycles = w == Wave::Saw ? static_cast<int>(std::count_if(s.begin() + 1, s.end(),
                                                                           [&, i = std::size_t{0}](float) mutable {
                                                                               ++i;
                                                                               return s[i] < s[i - 1] - 1;
                                                                           }))
                                          : ZeroCrossings(s) / 2;
        EXPECT_NEAR(cycles, 441, 2) << static_cast<int>(w);
    }
    Rng rng(1);
    Signal sweep = Render({.startHz = 200, .endHz = 800, .seconds = 1, .envelope = {.sustain = 1, .hold = 1}}, rng);
    const Signal firstHalf(sweep.begin(), sweep.begin() + 22050), secondHalf(sweep.begin() + 22050, sweep.end());
    // A linear sweep averages 350 Hz in the first half and 650 Hz in the second, a ratio of 1.86.
    // An exponential one gives a ratio of 2, so the 1.7 limit admits either.
    EXPECT_GT(ZeroCrossings(secondHalf), 1.7 * ZeroCrossings(firstHalf)) << "the sweep rises";
}

TEST(Synth, PinkNoiseIsDarkerThanWhite) {
    Rng rng(5);
    const Envelope flat{.attack = 0, .decay = 0, .sustain = 1, .hold = 1};
    const Signal white = Render({.wave = Wave::WhiteNoise, .envelope = flat}, rng);
    // Continues on the generator the white noise has already advanced, so swapping these two
    // renders would change both signals.
    const Signal pink = Render({.wave = Wave::PinkNoise, .envelope = flat}, rng);
    EXPECT_LT(Centroid(pink), 0.6f * Centroid(white));
    EXPECT_LE(Peak(pink), 1.5f);
}

TEST(Synth, EnvelopeShapesTheLevel) {
    // The stages end at 0.1, 0.2, 0.4 and 0.5 s. So 0.05 s is halfway up the attack, 0.3 s lies in
    // the hold at 0.5, 0.45 s is halfway down the release at 0.25, and 0.6 s is past the end.
    const Envelope e{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .hold = 0.2f, .release = 0.1f};
    EXPECT_FLOAT_EQ(e.At(0.05f), 0.5f);
    EXPECT_FLOAT_EQ(e.At(0.1f), 1);
    EXPECT_FLOAT_EQ(e.At(0.3f), 0.5f);
    EXPECT_NEAR(e.At(0.45f), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(e.At(0.6f), 0);
    EXPECT_FLOAT_EQ(e.Length(), 0.5f);
}

TEST(Synth, FiltersPassTheirBand) {
    auto gain = [](float hz, auto filter) {
        Signal s = Sine(hz);
        filter(s);
        // Only the second half second is measured, so the filter's settling at the start of the
        // tone does not count.
        return Peak(Signal(s.begin() + 22050, s.end()));
    };
    auto low = [](Signal& s) { LowPass(s, 1000); };
    auto high = [](Signal& s) { HighPass(s, 1000); };
    auto band = [](Signal& s) { BandPass(s, 1000, 5); };
    EXPECT_GT(gain(100, low), 0.9f);
    // The limits leave room for a gentle slope: a first-order filter at 1000 Hz would still pass
    // about 1/8 at 8000 Hz, and a high-pass about 1/10 at 100 Hz.
    EXPECT_LT(gain(8000, low), 0.2f);
    EXPECT_LT(gain(100, high), 0.15f);
    EXPECT_GT(gain(8000, high), 0.9f);
    EXPECT_NEAR(gain(1000, band), 1, 0.15f);
    EXPECT_LT(gain(250, band), 0.2f);
    EXPECT_LT(gain(4000, band), 0.2f);
}

TEST(Synth, EffectsKeepTheirPromises) {
    Signal s = Sine(300, 0.2f);
    Distort(s, 8);
    EXPECT_LE(Peak(s), 1.f);
    EXPECT_GT(Centroid(s), 1.25f * Centroid(Sine(300, 0.2f))) << "clipping adds overtones";

    Signal e = Sine(300, 0.1f);
    Echo(e, 0.25f, 0.5f, 2);
    // The last of two repeats starts at 0.5 s and lasts 0.1 s, hence 0.6 s. The window below,
    // samples 11025 to 15435, is 0.25 to 0.35 s and holds just the first repeat at half level.
    EXPECT_NEAR(Seconds(e), 0.6f, 0.01f);
    EXPECT_NEAR(Peak(Signal(e.begin() + 11025, e.begin() + 15435)), 0.5f, 0.02f);

    Signal r = Sine(300, 0.1f);
    Reverb(r, 0.5f, 0.5f);
    EXPECT_GT(Seconds(r), 0.5f);
    // Samples 8820 to 13230 are 0.2 to 0.3 s, well after the 0.1 s note has ended.
    EXPECT_GT(Peak(Signal(r.begin() + 8820, r.begin() + 13230)), 0.01f) << "it rings after the note";

    Signal n = Sine(300, 0.1f);
    for (float& v : n) v *= 3;
    Normalize(n, 0.9f);
    EXPECT_NEAR(Peak(n), 0.9f, 1e-4f);
    // Silence has a peak of 0, which cannot be scaled up to a target, so it must come back as
    // silence and not as NaN.
    Signal quiet = Silence(0.1f);
    Normalize(quiet);
    EXPECT_EQ(Peak(quiet), 0.f);
}

TEST(Synth, SequencerLoopsWrapTheirTails) {
    StepSequencer seq(120, 4, 16);  // one bar of 2 s
    EXPECT_FLOAT_EQ(seq.StepSeconds(), 0.125f);
    seq.Hits("...............x", Sine(200, 0.5f));
    const Signal s = seq.Render();
    // A step is 0.125 * 44100 = 5512.5 samples, rounded to 5513, and the loop is 16 of those
    // rounded steps.
    EXPECT_EQ(s.size(), 16u * 5513u);
    EXPECT_GT(std::abs(s[1000]), 0.f) << "the last step's tail sounds at the start";
    // The hit on the last step has about 5500 samples before the loop ends, so some 16,500 of its
    // 22,050 wrap to the front. Sample 1000 is inside that tail and sample 40000 is past it.
    EXPECT_EQ(s[40000], 0.f);
}

TEST(Synth, MatchMusicDrivesAndMenuMusicFlows) {
    const Signal menu = MenuMusic(1), match = MatchMusic(1);
    EXPECT_GT(Pulsing(match), 1.5f * Pulsing(menu));
    // Both are whole bars, so they loop in time.
    EXPECT_NEAR(std::fmod(Seconds(match), 60.f / 128 * 4), 0, 0.01f);
    // Four beats at 84 a minute take about 2.857 s, and 1.875 s at 128. fmod gives the remainder,
    // so a length a little short of a whole bar would show up as nearly a full bar and fail.
    EXPECT_NEAR(std::fmod(Seconds(menu), 60.f / 84 * 4), 0, 0.01f);
}

}  // namespace synth_test
