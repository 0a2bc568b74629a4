// The game's sounds, each a layering of the kit's building blocks. Seeds vary the noise and nudge
// pitches by a few percent, so repeated shots do not sound cloned.

#include <array>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/kit/synth.h"

namespace engine::synth {

namespace {

constexpr float kPeak = 0.9f;       ///< every effect is normalised to this
constexpr float kMusicPeak = 0.8f;  ///< music leaves room for the effects over it
constexpr int kRest = StepSequencer::kRest;

// Sustain, hold and release stay at zero, so the sound lasts attack plus decay: Hit(0.05f) gives
// 0.051 s.
Envelope Hit(float decay, float attack = 0.001f) { return {.attack = attack, .decay = decay}; }

// The tone's own seconds field stays 0, so the envelope sets the length. An endHz of 0 keeps the
// pitch steady.
Signal Layer(Wave wave, float startHz, float endHz, Envelope env, Rng& rng, float gain = 1) {
    return Render({.wave = wave, .startHz = startHz, .endHz = endHz, .envelope = env, .gain = gain}, rng);
}

Signal Noise(Wave colour, Envelope env, Rng& rng) { return Layer(colour, 1, 0, env, rng); }

// Belongs last in a recipe, since mixing or reverb afterwards would move the peak again. The fade
// comes before the scaling, so the peak still ends at the requested level when the fade cuts into
// the loudest sample.
Signal Done(Signal s, float peak = kPeak) {
    Fade(s, 0.0005f, 0.005f);
    Normalize(s, peak);
    return s;
}

/// A metal ring: inharmonic partials that die away at their own pace.
Signal Ring(float baseHz, float decay, Rng& rng) {
    Signal s;
    const std::array<float, 4> partials = {1.f, 2.76f, 5.40f, 8.93f};
    for (std::size_t i = 0; i < partials.size(); ++i) {
        // Each partial is detuned by up to 2% on its own, so two rings at one base pitch differ
        // slightly. A base of 1000 Hz puts them near 1000, 2760, 5400 and 8930 Hz.
        const float hz = baseHz * partials[i] * rng.Range(0.98f, 1.02f);
        // Higher partials are quieter and die sooner: a decay of 0.35 s gives about 0.35, 0.22,
        // 0.16 and 0.13 s, at gains 1, 1/2, 1/3 and 1/4.
        Mix(s, Layer(Wave::Sine, hz, 0, Hit(decay / (1 + static_cast<float>(i) * 0.6f)), rng), 1 / (1.f + i));
    }
    return s;
}

/// A short mechanical click around `hz`.
Signal Click(float hz, float decay, Rng& rng) {
    Signal s = Noise(Wave::WhiteNoise, Hit(decay), rng);
    BandPass(s, hz, 4);
    // A sine an octave lower gives the noise some body and decays for half as long again.
    // Click(2400, 0.02f) has its band at 2400 Hz over a 1200 Hz sine lasting 0.031 s.
    Mix(s, Layer(Wave::Sine, hz * 0.5f, 0, Hit(decay * 1.5f), rng), 0.3f);
    return s;
}

/// One row per gun class: the crack (band-passed noise), the body (swept sine thump), then grit
/// and space around them.
struct GunRecipe {
    float crackHz, crackQ, crackDecay;  ///< noise burst
    Wave crackNoise;
    float bodyStartHz, bodyEndHz, bodyDecay, bodyGain;
    float drive;                    ///< distortion
    float lowPassHz;                ///< darkens the whole
    float echoDelay, echoFeedback;  ///< 0 = none
    // This count alone decides whether GunShot calls Echo; at 0 the delay and feedback are not
    // read.
    int echoes;
    float roomSize, roomWet;
};

// GunShot indexes this table by the enum's value, so the rows must keep the order of GunClass.
// RocketLauncher has no row and must be handled before the lookup.
constexpr GunRecipe kGuns[] = {
    // crack hz, q, decay, noise;          body start, end, decay, gain; drive; lp; echo; room
    {2600, 1.5f, 0.07f, Wave::WhiteNoise, 900, 160, 0.10f, 0.8f, 3, 9000, 0, 0, 0, 0.15f, 0.15f},       // pistol
    {1700, 1.2f, 0.13f, Wave::WhiteNoise, 400, 70, 0.16f, 1.0f, 4, 7000, 0.09f, 0.3f, 2, 0.3f, 0.2f},   // rifle
    {900, 0.7f, 0.30f, Wave::PinkNoise, 160, 40, 0.28f, 1.3f, 6, 3200, 0.12f, 0.3f, 2, 0.5f, 0.25f},    // shotgun
    {4200, 2.0f, 0.04f, Wave::WhiteNoise, 120, 32, 0.55f, 1.2f, 5, 6000, 0.28f, 0.45f, 3, 0.8f, 0.3f},  // sniper
    {2000, 1.4f, 0.05f, Wave::WhiteNoise, 600, 120, 0.06f, 0.7f, 3, 8000, 0, 0, 0, 0.1f, 0.1f},         // machine gun
};

// Returns the launch without fade or normalising; GunShot passes it through Done. The whoosh is
// the longest layer at 1 s, and the roar under it lasts 0.92 s.
Signal RocketLaunch(Rng& rng) {
    // A rising whoosh over a low roar.
    Signal whoosh =
        Noise(Wave::PinkNoise, {.attack = 0.05f, .decay = 0.25f, .sustain = 0.6f, .hold = 0.2f, .release = 0.5f}, rng);
    BandPass(whoosh, rng.Range(900, 1100), 1.2f);
    Signal roar = Layer(Wave::Saw, 60, 90,
                        {.attack = 0.02f, .decay = 0.3f, .sustain = 0.4f, .hold = 0.2f, .release = 0.4f}, rng, 0.5f);
    LowPass(roar, 400);
    Signal pop = Noise(Wave::WhiteNoise, Hit(0.05f), rng);
    HighPass(pop, 1500);
    Signal s = whoosh;
    Mix(s, roar, 0.8f);
    Mix(s, pop, 0.6f);
    // Distorting the finished mix makes the layers clip together, and doing it before the reverb
    // keeps the room's tail out of the clipping.
    Distort(s, 2);
    Reverb(s, 0.5f, 0.2f);
    return s;
}

// Takes the caller's generator rather than a seed, so Jump and Land can use a step as one layer
// and keep drawing from the same sequence.
Signal Step(Surface surface, bool run, Rng& rng) {
    const float pace = run ? 0.7f : 1.f;    // running steps are shorter...
    const float bright = run ? 1.3f : 1.f;  // ...harder and brighter
    Signal s;
    switch (surface) {
        case Surface::Concrete: {
            Signal scuff = Noise(Wave::WhiteNoise, Hit(0.05f * pace), rng);
            BandPass(scuff, 1100 * bright, 1.5f);
            Mix(s, scuff);
            Mix(s, Layer(Wave::Sine, 110, 60, Hit(0.06f * pace), rng), 0.7f);
            break;
        }
        case Surface::Sand:
        case Surface::Flesh: {
            Signal shuffle = Noise(Wave::PinkNoise, {.attack = 0.02f, .decay = 0.14f * pace}, rng);
            LowPass(shuffle, 900 * bright);  // sand muffles
            Mix(s, shuffle);
            break;
        }
        case Surface::Snow: {
            // Crunch: a burst of tiny grains packing down.
            for (int i = 0; i < 14; ++i) {
                Signal grain = Noise(Wave::WhiteNoise, Hit(rng.Range(0.004f, 0.012f)), rng);
                HighPass(grain, 1800 * bright);
                // Grains start anywhere in the first 0.16 s when walking, or 0.112 s when running.
                // With the longest grain at 0.013 s, a walking crunch ends within about 0.173 s.
                Mix(s, grain, rng.Range(0.4f, 1.f), rng.Range(0.f, 0.16f * pace));
            }
            LowPass(s, 6000);
            break;
        }
        case Surface::Metal: {
            // Running raises the base from 650 to 845 Hz and cuts the decay from 0.18 to 0.126 s.
            // The click below is the same for both paces.
            Mix(s, Ring(650 * bright, 0.18f * pace, rng), 0.6f);
            Mix(s, Click(2400, 0.02f, rng));
            break;
        }
    }
    // A walking step peaks at 0.675 and a running one at 0.9. Callers that layer a step get it
    // already scaled to this.
    return Done(s, kPeak * (run ? 1.f : 0.75f));
}

/// Notes of a chord or run, in semitones over a root.
Signal Arpeggio(Wave wave, float rootHz, std::initializer_list<int> notes, float every, float decay, Rng& rng) {
    // Notes start `every` seconds apart and overlap when `decay` is longer than that. The result
    // lasts until the last note has died away.
    Signal s;
    float at = 0;
    for (int n : notes) {
        // Twelve semitones double the frequency: over a root of 880 Hz, note 7 gives about 1318 Hz
        // and note 12 gives 1760 Hz.
        Mix(s, Layer(wave, rootHz * std::exp2(static_cast<float>(n) / 12.f), 0, Hit(decay, 0.004f), rng), 1, at);
        at += every;
    }
    return s;
}

}  // namespace

Signal GunShot(GunClass gun, std::uint64_t seed) {
    // One generator feeds the whole recipe, so adding, removing or reordering a draw changes what
    // later layers get from the same seed.
    Rng rng(seed);
    if (gun == GunClass::RocketLauncher) return Done(RocketLaunch(rng));
    const GunRecipe& r = kGuns[static_cast<int>(gun)];
    // Shifts the crack's band and the start of the body's sweep together by up to 4%. The sweep's
    // end stays put: a pistol starts between 864 and 936 Hz and still falls to 160 Hz.
    const float nudge = rng.Range(0.96f, 1.04f);
    Signal crack = Noise(r.crackNoise, Hit(r.crackDecay), rng);
    BandPass(crack, r.crackHz * nudge, r.crackQ);
    Signal body = Layer(Wave::Sine, r.bodyStartHz * nudge, r.bodyEndHz, Hit(r.bodyDecay), rng, r.bodyGain);
    Signal s = crack;
    Mix(s, body);
    // The order matters: the low pass comes after the distortion to dull the harmonics that
    // clipping adds, and the reverb comes last so that the echoes ring in the room too.
    Distort(s, r.drive);
    LowPass(s, r.lowPassHz);
    // The sniper's three repeats come 0.28, 0.56 and 0.84 s later at gains of about 0.45, 0.20 and
    // 0.09.
    if (r.echoes > 0) Echo(s, r.echoDelay, r.echoFeedback, r.echoes);
    Reverb(s, r.roomSize, r.roomWet);
    return Done(s);
}

Signal Explosion(std::uint64_t seed) {
    Rng rng(seed);
    Signal rumble = Noise(Wave::PinkNoise, {.attack = 0.005f, .decay = 1.4f}, rng);
    LowPass(rumble, 700);
    // A second one-pole filter in series steepens the cut, so less hiss is left in the rumble than
    // one pass would leave.
    LowPass(rumble, 900);
    Signal sub = Layer(Wave::Sine, 60 * rng.Range(0.95f, 1.05f), 24, Hit(0.9f), rng);
    Signal crack = Noise(Wave::WhiteNoise, Hit(0.08f), rng);
    LowPass(crack, 3000);
    Signal s = rumble;
    Mix(s, sub, 0.9f);
    Mix(s, crack, 0.5f);
    Distort(s, 3);
    Reverb(s, 0.9f, 0.3f);
    return Done(s);
}

Signal GateOpen(std::uint64_t seed) {
    Rng rng(seed);
    // The latch lets go: a deep knock with a ring of steel.
    Signal s = Layer(Wave::Sine, 70, 38, Hit(0.35f), rng);
    Mix(s, Ring(180 * rng.Range(0.97f, 1.03f), 0.5f, rng), 0.35f);
    // The door drags along its runners: low rumble and a grinding band that wavers.
    Signal drag =
        Noise(Wave::PinkNoise, {.attack = 0.25f, .decay = 0.3f, .sustain = 0.8f, .hold = 1.0f, .release = 0.4f}, rng);
    LowPass(drag, 260);
    LowPass(drag, 320);
    Signal grind =
        Noise(Wave::WhiteNoise, {.attack = 0.3f, .decay = 0.2f, .sustain = 0.6f, .hold = 0.9f, .release = 0.5f}, rng);
    BandPass(grind, 540, 3);
    // Swings the gain between 0.4 and 1.0, 7.5 times a second, which is one waver about every 0.13
    // s.
    for (std::size_t i = 0; i < grind.size(); ++i)
        grind[i] *= 0.7f + 0.3f * std::sin(static_cast<float>(i) / kSampleRate * 2 * 3.14159f * 7.5f);
    // The drag runs from 0.08 to 2.03 s and the grind from 0.1 to 2.0 s. Changing either
    // envelope's length means moving the stop at 1.85 s too, which is timed to land while both are
    // releasing.
    Mix(s, drag, 0.9f, 0.08f);
    Mix(s, grind, 0.22f, 0.1f);
    // It comes to rest against its stop.
    Mix(s, Layer(Wave::Sine, 55, 30, Hit(0.45f), rng), 0.8f, 1.85f);
    Mix(s, Click(400, 0.06f, rng), 0.4f, 1.85f);
    Distort(s, 1.5f);
    Reverb(s, 0.7f, 0.25f);
    return Done(s);
}

Signal GrenadeBounce(std::uint64_t seed) {
    Rng rng(seed);
    Signal s = Ring(1500, 0.12f, rng);
    // The second bounce is shorter and quieter, and starts after the first ring has ended at about
    // 0.121 s, so the two are heard apart.
    Mix(s, Ring(1500, 0.07f, rng), 0.45f, 0.14f);
    Mix(s, Click(3000, 0.01f, rng), 0.5f);
    return Done(s);
}

Signal DryFire(std::uint64_t seed) {
    Rng rng(seed);
    Signal s = Click(3200, 0.012f, rng);
    // The first click lasts 0.019 s, so this one follows it almost at once and the pair sounds
    // like a single mechanism.
    Mix(s, Click(1800, 0.01f, rng), 0.5f, 0.02f);
    return Done(s);
}

Signal ReloadClick(std::uint64_t seed) {
    Rng rng(seed);
    Signal s = Click(2200, 0.02f, rng);
    Mix(s, Ring(900, 0.06f, rng), 0.3f);
    // The first click and its ring are over by 0.061 s, which leaves a clear gap before this
    // second, lower click.
    Mix(s, Click(1500, 0.025f, rng), 0.9f, 0.14f);
    return Done(s);
}

Signal WeaponSwitch(std::uint64_t seed) {
    Rng rng(seed);
    Signal swish = Noise(Wave::PinkNoise, {.attack = 0.05f, .decay = 0.12f}, rng);
    BandPass(swish, 1400, 1.5f);
    Signal s = swish;
    // The click lands as the swish, 0.17 s long, is dying out.
    Mix(s, Click(2600, 0.015f, rng), 0.8f, 0.15f);
    return Done(s);
}

Signal Impact(Surface surface, std::uint64_t seed) {
    Rng rng(seed);
    Signal s;
    switch (surface) {
        case Surface::Metal: {
            s = Ring(rng.Range(1100, 1300), 0.35f, rng);
            Signal tick = Noise(Wave::WhiteNoise, Hit(0.01f), rng);
            HighPass(tick, 4000);
            Mix(s, tick, 0.7f);
            break;
        }
        case Surface::Flesh: {
            s = Noise(Wave::PinkNoise, Hit(0.1f, 0.003f), rng);
            LowPass(s, 450);
            Mix(s, Layer(Wave::Sine, 95, 55, Hit(0.09f), rng), 0.8f);
            Distort(s, 1.5f);
            break;
        }
        // Concrete, sand and snow come here. The last two get shorter noise in a lower band, so
        // they are softer in tone only: Done scales all three to the same peak.
        default: {
            s = Noise(Wave::WhiteNoise, Hit(surface == Surface::Concrete ? 0.09f : 0.05f), rng);
            BandPass(s, surface == Surface::Concrete ? 1300.f : 700.f, 1.2f);
            Mix(s, Layer(Wave::Sine, 160, 70, Hit(0.05f), rng), 0.5f);
            // Grit thrown off the wall.
            for (int i = 0; i < 5; ++i)
                Mix(s, Click(rng.Range(2500, 5000), 0.006f, rng), 0.3f, rng.Range(0.02f, 0.12f));
            break;
        }
    }
    return Done(s);
}

Signal Footstep(Surface surface, bool run, std::uint64_t seed) {
    Rng rng(seed);
    return Step(surface, run, rng);
}

Signal Jump(std::uint64_t seed) {
    Rng rng(seed);
    Signal s = Layer(Wave::Sine, 180, 420, {.attack = 0.01f, .decay = 0.16f}, rng, 0.6f);
    Signal air = Noise(Wave::PinkNoise, {.attack = 0.03f, .decay = 0.15f}, rng);
    BandPass(air, 900, 1);
    Mix(s, air, 0.7f);
    // The step arrives already normalised to 0.9, so at this gain it peaks at 0.54 in the mix.
    Mix(s, Step(Surface::Concrete, true, rng), 0.6f);
    return Done(s);
}

Signal Land(std::uint64_t seed) {
    Rng rng(seed);
    Signal s = Layer(Wave::Sine, 120, 45, Hit(0.18f), rng);
    Signal thud = Noise(Wave::PinkNoise, Hit(0.12f), rng);
    LowPass(thud, 800);
    Mix(s, thud, 0.8f);
    // The step follows the thud by 20 ms, a scuff just after the weight comes down.
    Mix(s, Step(Surface::Concrete, true, rng), 0.5f, 0.02f);
    return Done(s);
}

Signal UiClick(std::uint64_t seed) {
    Rng rng(seed);
    Signal s = Layer(Wave::Sine, 1900, 1300, Hit(0.03f), rng);
    Mix(s, Layer(Wave::Square, 3800, 0, Hit(0.006f), rng), 0.15f);
    // Softens the square's upper harmonics: at 3800 Hz the next ones are at 11400 and 19000 Hz.
    LowPass(s, 8000);
    return Done(s, 0.7f);
}

Signal UiHover(std::uint64_t seed) {
    Rng rng(seed);
    Signal s = Layer(Wave::Triangle, 880, 990, {.attack = 0.01f, .decay = 0.05f}, rng);
    return Done(s, 0.4f);
}

Signal UiError(std::uint64_t seed) {
    Rng rng(seed);
    Signal beep = Layer(Wave::Square, 196, 185,
                        {.attack = 0.005f, .decay = 0.04f, .sustain = 0.7f, .hold = 0.06f, .release = 0.03f}, rng);
    LowPass(beep, 1800);
    Signal s = beep;
    // Each beep lasts 0.135 s, so 25 ms of silence separates the two. Mixing from `beep` into its
    // copy `s` means Mix does not read the signal it is growing.
    Mix(s, beep, 1, 0.16f);
    return Done(s, 0.7f);
}

Signal Pickup(std::uint64_t seed) {
    Rng rng(seed);
    Signal s = Arpeggio(Wave::Sine, 880, {0, 7, 12}, 0.05f, 0.12f, rng);
    // The same three notes an octave higher, in step with the first run but half as long, add
    // sparkle.
    Mix(s, Arpeggio(Wave::Triangle, 1760, {0, 7, 12}, 0.05f, 0.06f, rng), 0.3f);
    Echo(s, 0.09f, 0.3f, 2);
    return Done(s);
}

Signal KillConfirm(std::uint64_t seed) {
    Rng rng(seed);
    Signal s = Arpeggio(Wave::Square, 1046.5f, {0, 7}, 0.07f, 0.1f, rng);
    // Filters only the notes; the click is mixed in afterwards and keeps its bright edge.
    LowPass(s, 3500);
    Mix(s, Click(4000, 0.008f, rng), 0.4f);
    Echo(s, 0.11f, 0.35f, 2);
    return Done(s);
}

Signal RoundComplete(std::uint64_t seed) {
    Rng rng(seed);
    Signal s = Arpeggio(Wave::Triangle, 523.25f, {0, 4, 7, 12}, 0.14f, 0.35f, rng);
    // Two long notes an octave below: the second starts at 0.28 s, together with the third note of
    // the tune.
    Mix(s, Arpeggio(Wave::Sine, 261.6f, {0, 7}, 0.28f, 0.6f, rng), 0.5f);
    Reverb(s, 0.6f, 0.3f);
    return Done(s);
}

Signal WinFanfare(std::uint64_t seed) {
    Rng rng(seed);
    // Brass-like: saws through a low pass, a rising call and then the held chord.
    auto brass = [&](float hz, float seconds) {
        // `seconds` sets the hold alone, so a note lasts 0.38 s longer. The short calls last 0.46
        // s but start 0.16 s apart, and so run into each other.
        Signal n = Layer(Wave::Saw, hz, 0,
                         {.attack = 0.03f, .decay = 0.1f, .sustain = 0.7f, .hold = seconds, .release = 0.25f}, rng);
        // A second saw 0.4% sharp beats slowly against the first, about 1.6 times a second at 392
        // Hz, which thickens the note.
        Mix(n, Layer(Wave::Saw, hz * 1.004f, 0,
                     {.attack = 0.03f, .decay = 0.1f, .sustain = 0.7f, .hold = seconds, .release = 0.25f}, rng));
        LowPass(n, 2400);
        return n;
    };
    const float c = 392.f;  // G4
    Signal s;
    float at = 0;
    for (int n : {0, 0, 0, 5}) {
        Mix(s, brass(c * std::exp2(static_cast<float>(n) / 12.f), 0.08f), 1, at);
        at += 0.16f;
    }
    // Starts at 0.64 s, after the four calls. Over 392 Hz these semitones give about 523, 659 and
    // 784 Hz, a major chord on the pitch the last call reached.
    for (int n : {5, 9, 12}) Mix(s, brass(c * std::exp2(static_cast<float>(n) / 12.f), 1.1f), 0.7f, at);
    Mix(s, Noise(Wave::WhiteNoise, Hit(0.9f, 0.01f), rng), 0.08f, at);  // cymbal wash
    Reverb(s, 0.7f, 0.3f);
    return Done(s);
}

Signal MenuMusic(std::uint64_t seed) {
    Rng rng(seed);
    // Four steps to a beat make 16 steps a bar. At 84 bpm a step is about 0.179 s and the loop
    // about 11.4 s.
    StepSequencer seq(84, 4, 64);  // four slow bars
    // Both layers last 0.6 s longer than `seconds`, so each chord fades out while the next swells
    // in. `seconds` must be at least 1.4 or the sine's hold turns negative; the 16 steps used here
    // give about 2.86.
    auto pad = [&](float hz, float seconds) {
        Signal n =
            Layer(Wave::Triangle, hz, 0,
                  {.attack = 0.6f, .decay = 0.4f, .sustain = 0.6f, .hold = seconds - 1.2f, .release = 0.8f}, rng);
        Mix(n,
            Layer(Wave::Sine, hz * 2.003f, 0,
                  {.attack = 0.8f, .decay = 0.4f, .sustain = 0.5f, .hold = seconds - 1.4f, .release = 0.8f}, rng),
            0.3f);
        LowPass(n, 1200);
        return n;
    };
    // Ignores the length it is given: each bell decays over 0.6 s and rings on across the
    // following steps.
    auto bell = [&](float hz, float) { return Layer(Wave::Sine, hz, 0, Hit(0.6f, 0.005f), rng); };
    // A minor - F - C - G, one bar each, as chord roots under a pad.
    const float a3 = 220.f;
    std::vector<int> roots(64, kRest), thirds(64, kRest), fifths(64, kRest);
    // Each row is root, third and fifth in semitones from A: -4, 0, 3 is F, A, C.
    const int chord[4][3] = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};
    for (int bar = 0; bar < 4; ++bar) {
        roots[bar * 16] = chord[bar][0];
        thirds[bar * 16] = chord[bar][1];
        fifths[bar * 16] = chord[bar][2];
    }
    // The roots play an octave below the other two voices, so the F is near 87 Hz.
    seq.Notes(roots, a3 / 2, pad, 0.5f, 16);
    seq.Notes(thirds, a3, pad, 0.3f, 16);
    seq.Notes(fifths, a3, pad, 0.3f, 16);
    // A soft arpeggio on the offbeats, one variation picked by the seed.
    const int shift = rng.Unit() < 0.5f ? 12 : 7;
    // Plays steps 2, 6, 10 and 14 of each bar as root, third, fifth, root. With a shift of 12 the
    // first bar is 12, 15, 19, 12.
    std::vector<int> arp(64, kRest);
    for (int bar = 0; bar < 4; ++bar)
        for (int k = 0; k < 4; ++k) arp[bar * 16 + 2 + k * 4] = chord[bar][k % 3] + shift;
    seq.Notes(arp, a3, bell, 0.18f);
    Signal kick = Layer(Wave::Sine, 90, 45, Hit(0.25f), rng);
    seq.Hits("x...............x...............x...............x...............", kick, 0.3f);
    Signal s = seq.Render();
    LowPass(s, 5000);
    // Scales directly instead of calling Done, whose fades would leave a dip at the point where
    // the loop wraps.
    Normalize(s, kMusicPeak);
    return s;
}

Signal MatchMusic(std::uint64_t seed) {
    Rng rng(seed);
    // A step lasts about 0.117 s, a bar 1.875 s and the loop 7.5 s. Each character of the patterns
    // below is one step.
    StepSequencer seq(128, 4, 64);  // four driving bars
    Signal kick = Layer(Wave::Sine, 150, 45, Hit(0.18f), rng);
    Distort(kick, 2);
    Signal snare = Noise(Wave::WhiteNoise, Hit(0.12f), rng);
    BandPass(snare, 1800, 0.8f);
    // Mixed in after the band pass, so the drum's low body is not filtered away with the noise.
    Mix(snare, Layer(Wave::Triangle, 200, 160, Hit(0.06f), rng), 0.6f);
    Signal hat = Noise(Wave::WhiteNoise, Hit(0.03f), rng);
    HighPass(hat, 7000);
    Signal tom = Layer(Wave::Sine, 140, 90, Hit(0.2f), rng);
    const std::string_view kicks = "x.....x.x.......x.....x.x.......x.....x.x.......x.....x.x...x...";
    const std::string_view snares = "....x.......x.......x.......x.......x.......x.......x.......x.x.";
    const std::string_view hats = "x.xxx.xxx.xxx.xxx.xxx.xxx.xxx.xxx.xxx.xxx.xxx.xxx.xxx.xxx.xxx.xx";
    seq.Hits(kicks, kick, 1);
    seq.Hits(snares, snare, 0.7f);
    seq.Hits(hats, hat, 0.25f);
    seq.Hits("..............................................................x.", tom, 0.5f);
    // The decay equals the note's length, so each bass note has died down as the next eighth
    // begins.
    auto bass = [&](float hz, float seconds) {
        Signal n = Layer(Wave::Saw, hz, 0, {.attack = 0.005f, .decay = seconds, .sustain = 0}, rng);
        LowPass(n, 600);
        // Comes after the low pass so that clipping puts some edge back on the dulled saw.
        Distort(n, 1.5f);
        return n;
    };
    // E minor riff on eighths; the seed picks which bar climbs.
    std::vector<int> line(64, kRest);
    const int riff[8] = {0, 0, 12, 0, 10, 0, 7, 5};
    // Gives a bar from 0 to 3. The factor stays under 4 so that even a draw of exactly 1 cannot
    // name a fifth bar.
    const int climb = static_cast<int>(rng.Unit() * 3.99f);
    // The riff fills the even steps. The climbing bar is the whole riff three semitones up: 3, 3,
    // 15, 3, 13, 3, 10, 8.
    for (int bar = 0; bar < 4; ++bar)
        for (int k = 0; k < 8; ++k) line[bar * 16 + k * 2] = riff[k] + (bar == climb ? 3 : 0);
    seq.Notes(line, 82.4f, bass, 0.6f, 2);
    auto stab = [&](float hz, float) {
        Signal n = Layer(Wave::Square, hz, 0, Hit(0.15f, 0.003f), rng);
        LowPass(n, 2000);
        return n;
    };
    std::vector<int> stabs(64, kRest);
    // Two stabs a bar, both off the beat, a fifth above the root at about 494 Hz.
    for (int bar = 0; bar < 4; ++bar) stabs[bar * 16 + 3] = stabs[bar * 16 + 11] = 7;
    seq.Notes(stabs, 329.6f, stab, 0.2f);
    Signal s = seq.Render();
    Normalize(s, kMusicPeak);
    return s;
}

// Built on the first call and kept until the program ends, so references to it stay valid. Names
// must be unique because Make takes the first match.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> all = {
        {"shot_pistol", [](std::uint64_t s) { return GunShot(GunClass::Pistol, s); }},
        {"shot_rifle", [](std::uint64_t s) { return GunShot(GunClass::Rifle, s); }},
        {"shot_shotgun", [](std::uint64_t s) { return GunShot(GunClass::Shotgun, s); }},
        {"shot_sniper", [](std::uint64_t s) { return GunShot(GunClass::Sniper, s); }},
        {"shot_machinegun", [](std::uint64_t s) { return GunShot(GunClass::MachineGun, s); }},
        {"rocket_launch", [](std::uint64_t s) { return GunShot(GunClass::RocketLauncher, s); }},
        {"explosion", &Explosion},
        {"grenade_bounce", &GrenadeBounce},
        {"gate_open", &GateOpen},
        {"dry_fire", &DryFire},
        {"reload_click", &ReloadClick},
        {"weapon_switch", &WeaponSwitch},
        {"impact_concrete", [](std::uint64_t s) { return Impact(Surface::Concrete, s); }},
        {"impact_metal", [](std::uint64_t s) { return Impact(Surface::Metal, s); }},
        {"impact_flesh", [](std::uint64_t s) { return Impact(Surface::Flesh, s); }},
        {"step_walk_concrete", [](std::uint64_t s) { return Footstep(Surface::Concrete, false, s); }},
        {"step_run_concrete", [](std::uint64_t s) { return Footstep(Surface::Concrete, true, s); }},
        {"step_walk_sand", [](std::uint64_t s) { return Footstep(Surface::Sand, false, s); }},
        {"step_run_sand", [](std::uint64_t s) { return Footstep(Surface::Sand, true, s); }},
        {"step_walk_snow", [](std::uint64_t s) { return Footstep(Surface::Snow, false, s); }},
        {"step_run_snow", [](std::uint64_t s) { return Footstep(Surface::Snow, true, s); }},
        {"step_walk_metal", [](std::uint64_t s) { return Footstep(Surface::Metal, false, s); }},
        {"step_run_metal", [](std::uint64_t s) { return Footstep(Surface::Metal, true, s); }},
        {"jump", &Jump},
        {"land", &Land},
        {"ui_click", &UiClick},
        {"ui_hover", &UiHover},
        {"ui_error", &UiError},
        {"pickup", &Pickup},
        {"kill_confirm", &KillConfirm},
        {"round_complete", &RoundComplete},
        {"win_fanfare", &WinFanfare},
        {"music_menu", &MenuMusic, true},
        {"music_match", &MatchMusic, true},
    };
    return all;
}

// Renders at once and afresh on each call, so callers that repeat a sound should keep the clip.
// The recipe's `loops` flag is not passed on; read it from Recipes.
std::shared_ptr<AudioClip> Make(std::string_view name, std::uint64_t seed) {
    for (const Recipe& r : Recipes())
        if (r.name == name) return ToClip(r.make(seed), std::string(name));
    return nullptr;
}

}  // namespace engine::synth
