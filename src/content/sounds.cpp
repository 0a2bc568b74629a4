#include "content/sounds.h"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/hud/match_hud.h"
#include "content/lobby/lobby_scene.h"
#include "content/menu/loading_content.h"
#include "engine/audio/audio_player.h"
#include "engine/core/device.h"
#include "game/foundation/constants.h"

namespace content {

namespace {

namespace synth = engine::synth;
using synth::Envelope;
using synth::Rng;
using synth::Signal;
using synth::StepSequencer;
using synth::Wave;

constexpr float kBpm = 120;
constexpr int kStepsPerBar = 16;  ///< sixteenths
constexpr int kBars = 16;
constexpr int kSteps = kStepsPerBar * kBars;
constexpr int kRest = StepSequencer::kRest;

Signal Note(Wave wave, float hz, Envelope envelope, Rng& rng, float endHz = 0) {
    return synth::Render({.wave = wave, .startHz = hz, .endHz = endHz, .envelope = envelope}, rng);
}

Signal Noise(Envelope envelope, Rng& rng) { return Note(Wave::WhiteNoise, 1, envelope, rng); }

/// One chord a bar: its tones as semitones over A3, and the bass root as semitones over A1.
struct Chord {
    int tones[3];
    int bass;
};
// A: Am F C G twice. B: Dm Am F E twice, the E leading home to the A minor at the top.
constexpr Chord kAm{{0, 3, 7}, 0}, kF{{-4, 0, 3}, 8}, kC{{3, 7, 10}, 3}, kG{{-2, 2, 5}, 10}, kDm{{-7, -4, 0}, 5},
    kE{{-5, -1, 2}, 7};
constexpr Chord kProgression[kBars] = {kAm, kF, kC, kG, kAm, kF, kC, kG, kDm, kAm, kF, kE, kDm, kAm, kF, kE};
constexpr int kSectionB = 8;  ///< the bar the second half starts

/// The lead's call over the second half: four notes a bar, as semitones over A4.
constexpr int kLead[4][4] = {{5, 8, 12, 8}, {7, 3, 0, 3}, {3, 8, 12, 10}, {11, 7, 2, -1}};
constexpr int kLeadSteps[4] = {0, 3, 6, 10};

/// A pattern with an 'x' on the listed steps of every bar, or of the bars `pick` keeps.
std::string Pattern(std::initializer_list<int> steps, const std::function<bool(int bar)>& pick = nullptr) {
    std::string p(kSteps, '.');
    for (int bar = 0; bar < kBars; ++bar)
        if (!pick || pick(bar))
            for (int s : steps) p[bar * kStepsPerBar + s] = 'x';
    return p;
}

/// Folds what rings past `length` samples back onto the start, so the loop wraps without a cut.
void WrapTail(Signal& s, std::size_t length) {
    for (std::size_t i = length; i < s.size(); ++i) s[(i - length) % length] += s[i];
    s.resize(length);
}

}  // namespace

Signal MatchMusic() {
    Rng rng(27);
    StepSequencer seq(kBpm, 4, kSteps);
    const float bar = seq.StepSeconds() * kStepsPerBar;

    // Pads, as in the menu's music but quicker to speak: a triangle and a soft octave over it.
    auto pad = [&](float hz, float seconds) {
        const Envelope swell{.attack = 0.12f, .decay = 0.3f, .sustain = 0.65f, .hold = seconds - 0.5f, .release = 0.4f};
        Signal n = Note(Wave::Triangle, hz, swell, rng);
        synth::Mix(n, Note(Wave::Sine, hz * 2.003f, swell, rng), 0.25f);
        synth::LowPass(n, 1400);
        return n;
    };
    std::vector<int> tones[3];
    for (auto& t : tones) t.assign(kSteps, kRest);
    for (int b = 0; b < kBars; ++b)
        for (int k = 0; k < 3; ++k) tones[k][b * kStepsPerBar] = kProgression[b].tones[k];
    for (auto& t : tones) seq.Notes(t, 220, pad, 0.16f, kStepsPerBar);

    // The bass drives on eighths, jumping to the octave on the offbeat of each half bar.
    auto bass = [&](float hz, float seconds) {
        Signal n = Note(Wave::Saw, hz, {.attack = 0.004f, .decay = seconds * 1.4f}, rng);
        synth::LowPass(n, 420);
        synth::Mix(n, Note(Wave::Sine, hz, {.attack = 0.004f, .decay = seconds * 1.6f}, rng), 0.8f);
        return n;
    };
    std::vector<int> line(kSteps, kRest);
    const int shape[8] = {0, 0, 12, 0, 0, 0, 12, 7};
    for (int b = 0; b < kBars; ++b)
        for (int k = 0; k < 8; ++k) line[b * kStepsPerBar + 2 * k] = kProgression[b].bass + shape[k];
    seq.Notes(line, 55, bass, 0.5f, 2);

    // Drums: a kick on every beat with a push before the third in the second half, the snare on two
    // and four, hats on the offbeats (sixteenths in the second half), a roll into each half and a
    // crash on its top.
    Signal kick = Note(Wave::Sine, 150, {.attack = 0.001f, .decay = 0.22f}, rng, 45);
    synth::Distort(kick, 1.5f);
    Signal snare = Noise({.attack = 0.001f, .decay = 0.14f}, rng);
    synth::BandPass(snare, 1900, 0.8f);
    synth::Mix(snare, Note(Wave::Triangle, 210, {.attack = 0.001f, .decay = 0.07f}, rng, 160), 0.7f);
    Signal hat = Noise({.attack = 0.001f, .decay = 0.035f}, rng);
    synth::HighPass(hat, 7500);
    Signal crash = Noise({.attack = 0.002f, .decay = 1.4f}, rng);
    synth::HighPass(crash, 5000);
    const auto rollBar = [](int b) { return b % kSectionB == kSectionB - 1; };
    seq.Hits(Pattern({0, 4, 8, 12}), kick, 0.8f);
    seq.Hits(Pattern({10}, [](int b) { return b >= kSectionB; }), kick, 0.6f);
    seq.Hits(Pattern({4, 12}), snare, 0.8f);
    seq.Hits(Pattern({13, 14, 15}, rollBar), snare, 0.4f);
    seq.Hits(Pattern({2, 6, 10, 14}), hat, 0.22f);
    seq.Hits(Pattern({0, 4, 8, 12}, [](int b) { return b < kSectionB; }), hat, 0.1f);
    seq.Hits(Pattern({1, 3, 5, 7, 9, 11, 13, 15}, [](int b) { return b >= kSectionB; }), hat, 0.1f);
    seq.Hits(Pattern({0}, [](int b) { return b % kSectionB == 0; }), crash, 0.12f);

    // The first half carries a bell arpeggio on the chord, the second half the lead's call.
    auto bell = [&](float hz, float) { return Note(Wave::Sine, hz, {.attack = 0.003f, .decay = 0.5f}, rng); };
    std::vector<int> arp(kSteps, kRest);
    for (int b = 0; b < kSectionB; ++b)
        for (int k = 0; k < 4; ++k) arp[b * kStepsPerBar + 2 + 4 * k] = kProgression[b].tones[k % 3] + 12;
    seq.Notes(arp, 220, bell, 0.12f);
    auto lead = [&](float hz, float seconds) {
        const Envelope voice{.attack = 0.01f, .decay = 0.08f, .sustain = 0.6f, .hold = seconds, .release = 0.15f};
        Signal n = Note(Wave::Square, hz, voice, rng);
        synth::Mix(n, Note(Wave::Triangle, hz * 1.004f, voice, rng), 0.8f);
        synth::LowPass(n, 2200);
        return n;
    };
    std::vector<int> call(kSteps, kRest);
    for (int b = kSectionB; b < kBars; ++b)
        for (int k = 0; k < 4; ++k) call[b * kStepsPerBar + kLeadSteps[k]] = kLead[(b - kSectionB) % 4][k];
    seq.Notes(call, 440, lead, 0.09f, 2);

    Signal s = seq.Render();
    const std::size_t length = s.size();
    synth::Echo(s, bar * 3 / 16, 0.25f, 2);  // a dotted-eighth echo round the bells and the call
    synth::LowPass(s, 7000);
    synth::Reverb(s, 0.45f, 0.18f);
    WrapTail(s, length);
    synth::Normalize(s, 0.7f);
    return s;
}

namespace {

void Put(engine::AudioLibrary& library, std::string_view id, std::string_view category, float volume, bool loop,
         std::function<Signal()> make) {
    if (library.Find(id)) return;
    engine::AudioItem item;
    item.id = std::string(id);
    item.category = std::string(category);
    item.clips = {synth::ToClipOnFirstUse(std::move(make), item.id)};
    item.volume = volume;
    item.loop = loop;
    library.Add(std::move(item));
}

}  // namespace

void RegisterSounds(engine::Device& device) {
    engine::DeviceScope scope(device);
    engine::AudioLibrary& library = engine::AudioPlayer::Current().Library();
    namespace names = foundation::Constants;
    Put(library, names::GamePlayLiveMusicString, engine::kMusicCategory, 0.55f, true, [] { return MatchMusic(); });
    Put(library, "Kill sound", engine::kSfxCategory, 0.8f, false, [] { return synth::KillConfirm(11); });
    Put(library, names::WinCongratulationsString, engine::kSfxCategory, 0.8f, false,
        [] { return synth::WinFanfare(12); });
    Put(library, names::OkAndSaveString, engine::kSfxCategory, 0.6f, false, [] { return synth::UiClick(13); });
    Put(library, "Level Up", engine::kSfxCategory, 0.8f, false, [] { return synth::RoundComplete(14); });
    // The screens' and panels' own, made here too so that each is there before its screen is.
    menu::RegisterLoadingAssets(device);
    matchhud::RegisterScoreboardSounds();
    lobbyscene::RegisterInvitationSound();
}

}  // namespace content
