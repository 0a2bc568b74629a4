/*
 * Builds the weapons' sounds from synthesised noise, tones and stock shots, and registers them by
 * id in the current player's audio library. AddWeaponSounds walks the gun table, asks GunSoundIds
 * which ids a row's script needs and pairs each with a function that renders it; the shared sounds
 * follow. Put wraps these functions so that no samples are made before a sound first plays. A
 * typical renderer seeds a generator, layers ticks, knocks and swishes at set times and passes the
 * sum through Finish. The id lists and the registration must agree: an id that no branch knows is
 * silently left out.
 */
#include "content/weapons/gun_sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/audio_player.h"
#include "engine/kit/synth.h"

namespace content::weapons {

namespace {

namespace synth = engine::synth;
using synth::Envelope;
using synth::Rng;
using synth::Signal;
using synth::Tone;
using synth::Wave;

constexpr float kTau = 6.2831853f;

/// Plays `s` `rate` times faster (higher and shorter).
Signal Stretch(const Signal& s, float rate) {
    // An empty signal would make size() - 1 wrap around below, and a rate of zero would divide by
    // zero, so both come back unchanged.
    if (s.empty() || rate <= 0) return s;
    // The length shrinks as the rate grows: 1000 samples at rate 1.25 give 800, at rate 0.8 they
    // give 1250.
    Signal out(static_cast<std::size_t>(static_cast<float>(s.size()) / rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        float at = static_cast<float>(i) * rate;
        auto k = static_cast<std::size_t>(at);
        float f = at - static_cast<float>(k);
        // Both neighbours are clamped to the last sample. At rate 0.8 with 1000 samples, output
        // 1249 reads position 999.2, whose right neighbour would be sample 1000, one past the end.
        float a = s[std::min(k, s.size() - 1)], b = s[std::min(k + 1, s.size() - 1)];
        out[i] = a + (b - a) * f;
    }
    return out;
}

/// A short metallic tick around `hz`.
Signal Tick(float hz, float decay, Rng& rng) {
    Signal s = synth::Render({Wave::WhiteNoise, 1, 0, 0, {.attack = 0.0008f, .decay = decay}}, rng);
    synth::BandPass(s, hz, 5);
    // The band-pass removes much of the noise and so changes its level; bringing the peak back to
    // 1 lets callers set loudness by the mix gain alone, whatever hz they ask for.
    synth::Normalize(s, 1);
    return s;
}

/// A dull knock: a falling sine under a tick.
Signal Clunk(float hz, float decay, Rng& rng) {
    // The pitch falls to 55% while the knock fades, and the tick sits three octaves above the
    // starting pitch: Clunk(180, ...) slides from 180 to 99 Hz under a tick at 1440 Hz.
    Signal s = synth::Render({Wave::Sine, hz, hz * 0.55f, 0, {.attack = 0.001f, .decay = decay}}, rng);
    synth::Mix(s, Tick(hz * 8, decay * 0.3f, rng), 0.4f);
    return s;
}

/// Air moved by a hand or a part: band-passed noise that swells and fades.
Signal Swish(float hz, float seconds, Rng& rng) {
    // Attack and decay split the time 40 to 60, so a swish of 0.25 s is loudest at 0.1 s. Layers
    // that should land on the swell are timed against that point.
    Signal s = synth::Render({Wave::PinkNoise, 1, 0, 0, {.attack = seconds * 0.4f, .decay = seconds * 0.6f}}, rng);
    synth::BandPass(s, hz, 1.2f);
    synth::Normalize(s, 1);
    return s;
}

// The last step of the renderers. The fades take the clicks off both ends, and the level is set
// after them so that the peak still holds if a fade has cut into the loudest sample.
Signal Finish(Signal s, float peak = 0.9f) {
    synth::Fade(s, 0.001f, 0.01f);
    synth::Normalize(s, peak);
    return s;
}

// --- per gun -------------------------------------------------------------------------------

Signal Shot(const GunRow& row) {
    // The pulser and the two bows return early with recipes of their own and take only the seed
    // from the voice; the other scripts go on to the stock shot, shaped by the whole voice.
    const GunVoice& v = row.voice;
    Rng rng(v.seed);
    if (row.script == ScriptKind::Pulser) {
        // A charged discharge: a falling saw through a resonant band, with a crackle.
        Signal s = synth::Render({Wave::Saw, 1900, 260, 0, {.attack = 0.002f, .decay = 0.35f}}, rng);
        synth::BandPass(s, 1200, 2);
        Signal crackle = synth::Render({Wave::WhiteNoise, 1, 0, 0, {.attack = 0.001f, .decay = 0.12f}}, rng);
        synth::HighPass(crackle, 3000);
        // The crackle is high-passed on its own before it joins, so the saw and the deep sine
        // below keep their low end.
        synth::Mix(s, crackle, 0.4f);
        synth::Mix(s, synth::Render({Wave::Sine, 140, 50, 0, {.attack = 0.002f, .decay = 0.25f}}, rng), 0.8f);
        synth::Reverb(s, 0.4f, 0.2f);
        return Finish(s);
    }
    if (row.script == ScriptKind::Bow || row.script == ScriptKind::Crossbow) {
        // The string lets go: a twang that buzzes down and the thump of the limbs.
        float hz = row.script == ScriptKind::Bow ? 190.f : 240.f;
        Signal s = synth::Render({Wave::Triangle, hz * 1.4f, hz, 0, {.attack = 0.001f, .decay = 0.35f}}, rng);
        synth::Mix(s, Clunk(hz * 0.6f, 0.12f, rng), row.script == ScriptKind::Crossbow ? 0.9f : 0.5f);
        synth::Mix(s, Swish(2200, 0.12f, rng), 0.35f, 0.01f);
        return Finish(s, 0.8f);
    }
    // Pitch works by resampling, so it changes length too: 0.78 makes a shot about 1.28 times as
    // long. The low-pass comes afterwards because tone is a cutoff in hertz, which a later stretch
    // would shift.
    Signal s = Stretch(synth::GunShot(static_cast<synth::GunClass>(v.shot), v.seed), v.pitch);
    synth::LowPass(s, v.tone);
    // Weight: a low thump that sets big calibres apart; the action clacking after the shot.
    synth::Mix(s, synth::Render({Wave::Sine, 95 * v.pitch, 38, 0, {.attack = 0.002f, .decay = 0.18f}}, rng), v.weight);
    // The action is heard 0.05 s after the shot at half the row's value, so a mechanism of 0.3
    // mixes in at 0.15. A row with zero gets no tick.
    if (v.mechanism > 0) synth::Mix(s, Tick(2600 * v.pitch, 0.025f, rng), v.mechanism * 0.5f, 0.05f);
    return Finish(s);
}

Signal Ready(const GunRow& row) {
    // Each kind of sound adds its own multiple of 100 to the row's seed, so that a gun's sounds
    // don't share their noise: seed 11 serves the shot, 111 this sound and 211 the reload.
    Rng rng(row.voice.seed + 100);
    // The clamp keeps the handling noises believable for voices with extreme shots: a pitch of 1.6
    // counts as 1.4 here, which puts the first tick at 3360 Hz and not 3840.
    float p = std::clamp(row.voice.pitch, 0.6f, 1.4f);
    Signal s = Swish(900, 0.25f, rng);
    synth::Mix(s, Tick(2400 * p, 0.03f, rng), 0.9f, 0.28f);
    synth::Mix(s, Tick(1700 * p, 0.04f, rng), 1.0f, 0.38f);
    return Finish(s, 0.6f);
}

/// Magazine out, a fresh one in, the action worked: timed to the reload clip.
Signal Reload(const GunRow& row, float seconds) {
    Rng rng(row.voice.seed + 200);
    float p = std::clamp(row.voice.pitch, 0.6f, 1.4f), L = seconds;
    // Layers start at fractions of the length, so they follow the row's reload time while each
    // keeps its own duration. With 2 s the magazine leaves at 0.44 s, the new one seats at 1.44 s
    // and the action closes at 1.8 s.
    Signal s = synth::Silence(L);
    synth::Mix(s, Tick(2000 * p, 0.03f, rng), 0.8f, L * 0.22f);
    synth::Mix(s, Swish(700, 0.2f, rng), 0.4f, L * 0.3f);
    synth::Mix(s, Swish(900, 0.18f, rng), 0.35f, L * 0.55f);
    synth::Mix(s, Clunk(180 * p, 0.12f, rng), 1.0f, L * 0.72f);
    synth::Mix(s, Tick(2600 * p, 0.025f, rng), 0.8f, L * 0.86f);
    synth::Mix(s, Tick(1800 * p, 0.035f, rng), 0.9f, L * 0.9f);
    return Finish(s, 0.6f);
}

// Two strokes, back and forward: each is a swish followed 0.1 s later by its stop, a tick for the
// first and a heavier clunk for the second. The row gives only the seed.
Signal PumpSound(const GunRow& row) {
    Rng rng(row.voice.seed + 300);
    Signal s = Swish(1100, 0.12f, rng);
    synth::Mix(s, Tick(1500, 0.04f, rng), 0.9f, 0.1f);
    synth::Mix(s, Swish(1300, 0.1f, rng), 0.8f, 0.18f);
    synth::Mix(s, Clunk(220, 0.08f, rng), 0.9f, 0.28f);
    return Finish(s, 0.7f);
}

// The silence sets a 0.4 s bed, so the round touches at 0.12 s and drops home at 0.22 s.
Signal OneRoundSound(const GunRow& row) {
    Rng rng(row.voice.seed + 400);
    Signal s = synth::Silence(0.4f);
    synth::Mix(s, Tick(2800, 0.02f, rng), 0.6f, 0.12f);
    synth::Mix(s, Clunk(300, 0.06f, rng), 0.7f, 0.22f);
    return Finish(s, 0.5f);
}

// The latch comes first and the swing after it; the nearly steady sine, 1750 to 1700 Hz, is the
// ring of the metal.
Signal OpenSound(const GunRow& row) {
    Rng rng(row.voice.seed + 500);
    Signal s = Tick(2100, 0.03f, rng);
    synth::Mix(s, synth::Render({Wave::Sine, 1750, 1700, 0, {.attack = 0.001f, .decay = 0.25f}}, rng), 0.25f, 0.02f);
    synth::Mix(s, Swish(1000, 0.15f, rng), 0.3f, 0.05f);
    return Finish(s, 0.55f);
}

// The reverse order of OpenSound: the swing leads, then the parts meet at 0.12 s and the latch
// catches at 0.16 s.
Signal CloseSound(const GunRow& row) {
    Rng rng(row.voice.seed + 600);
    Signal s = Swish(1000, 0.12f, rng);
    synth::Mix(s, Clunk(260, 0.1f, rng), 1.0f, 0.12f);
    synth::Mix(s, Tick(2400, 0.03f, rng), 0.7f, 0.16f);
    return Finish(s, 0.6f);
}

/// The barrels winding up: a motor's rising hum and whine.
Signal Servo(const GunRow& row) {
    Rng rng(row.voice.seed + 700);
    // Attack, decay, hold and release add up to the 1.4 s length in both layers (here 0.15 + 0.2 +
    // 0.9 + 0.15), so hum and whine end together. Change one of these times and the others must
    // make up for it.
    Signal s = synth::Render(
        {Wave::Saw, 55, 190, 1.4f, {.attack = 0.15f, .decay = 0.2f, .sustain = 0.8f, .hold = 0.9f, .release = 0.15f}},
        rng);
    synth::LowPass(s, 900);
    synth::Mix(s,
               synth::Render({Wave::Sine,
                              600,
                              1800,
                              1.4f,
                              {.attack = 0.3f, .decay = 0.2f, .sustain = 0.6f, .hold = 0.75f, .release = 0.15f}},
                             rng),
               0.15f);
    return Finish(s, 0.55f);
}

/// The bow drawn: the string creaks as the limbs load.
Signal Draw(const GunRow& row) {
    Rng rng(row.voice.seed + 800);
    Signal s = synth::Render(
        {Wave::PinkNoise, 1, 0, 0.6f, {.attack = 0.2f, .decay = 0.1f, .sustain = 0.7f, .hold = 0.2f, .release = 0.1f}},
        rng);
    synth::BandPass(s, 450, 4);
    // A 23 Hz tremolo turns the steady noise into creaks: the gain swings between 0.2 and 1.0,
    // about 14 times over the 0.6 s.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.6f + 0.4f * std::sin(static_cast<float>(i) / synth::kSampleRate * kTau * 23);
    synth::Mix(s, synth::Render({Wave::Triangle, 110, 160, 0.6f, {.attack = 0.2f, .decay = 0.4f}}, rng), 0.2f);
    return Finish(s, 0.45f);
}

/// A charge laid: two arming beeps and its weight on the ground.
Signal PlaceSound(const GunRow& row) {
    Rng rng(row.voice.seed + 900);
    Signal s = synth::Silence(0.7f);
    // The beeps last 0.07 s each, so the second is over by 0.33 s and leaves a gap before the
    // clunk at 0.45 s.
    for (float at : {0.08f, 0.26f})
        synth::Mix(s,
                   synth::Render({Wave::Square,
                                  1850,
                                  0,
                                  0.07f,
                                  {.attack = 0.002f, .decay = 0.01f, .sustain = 0.8f, .hold = 0.05f, .release = 0.01f}},
                                 rng),
                   0.3f, at);
    synth::Mix(s, Clunk(120, 0.15f, rng), 1.0f, 0.45f);
    return Finish(s, 0.6f);
}

// --- shared --------------------------------------------------------------------------------

Signal Melee() {
    Rng rng(61);
    Signal s = Swish(1300, 0.18f, rng);
    // The blow lands at 0.12 s, just after the swish has peaked at 0.072 s.
    synth::Mix(s, synth::Impact(synth::Surface::Flesh, 62), 0.9f, 0.12f);
    return Finish(s);
}

Signal SlugImpact() {
    Rng rng(63);
    Signal s = synth::Impact(synth::Surface::Metal, 64);
    // Dulling the metal comes before the thump is mixed in, so only the ring loses its top.
    synth::LowPass(s, 2500);
    synth::Mix(s, synth::Render({Wave::Sine, 80, 40, 0, {.attack = 0.001f, .decay = 0.2f}}, rng), 0.9f);
    return Finish(s, 0.8f);
}

Signal SawImpact() {
    Rng rng(65);
    Signal s = synth::Render(
        {Wave::Saw, 120, 95, 0.45f, {.attack = 0.005f, .decay = 0.1f, .sustain = 0.7f, .hold = 0.25f, .release = 0.1f}},
        rng);
    Signal grit = synth::Render({Wave::WhiteNoise, 1, 0, 0.45f, {.attack = 0.005f, .decay = 0.4f}}, rng);
    synth::BandPass(grit, 2400, 2);
    synth::Mix(s, grit, 0.6f);
    // Saw and grit are distorted together, after the mix, so they roughen each other; Finish then
    // sets the level that the distortion has changed.
    synth::Distort(s, 4);
    return Finish(s, 0.8f);
}

Signal GlassBreak() {
    Rng rng(67);
    Signal s = synth::Render({Wave::WhiteNoise, 1, 0, 0, {.attack = 0.001f, .decay = 0.45f}}, rng);
    synth::HighPass(s, 3500);
    synth::Mix(s, Clunk(400, 0.06f, rng), 0.5f);
    // Fourteen shards of random pitch, length and loudness fall within the first half second, over
    // the tail of the burst.
    for (int i = 0; i < 14; ++i)
        synth::Mix(s, Tick(rng.Range(3000, 7500), rng.Range(0.01f, 0.05f), rng), rng.Range(0.2f, 0.6f),
                   rng.Range(0.01f, 0.5f));
    synth::Reverb(s, 0.3f, 0.2f);
    return Finish(s, 0.8f);
}

// A rate of 0.8 makes the switch sound lower and 1.25 times as long.
Signal HideDefault() { return Finish(Stretch(synth::WeaponSwitch(9), 0.8f), 0.6f); }

Signal GunChange() {
    Signal s = synth::WeaponSwitch(7);
    synth::Mix(s, synth::ReloadClick(8), 0.7f, 0.12f);
    return Finish(s, 0.7f);
}

/// Adds the sound `make` renders; it is rendered when it first plays, since a match hears only a
/// few of the guns.
void Put(engine::AudioLibrary& library, const std::string& id, float volume, float maxDistance,
         std::function<Signal()> make) {
    // A taken id keeps its present sound and `make` is dropped unrendered, which makes a repeated
    // registration harmless.
    if (library.Find(id)) return;
    engine::AudioItem item;
    item.id = id;
    item.clips = {synth::ToClipOnFirstUse(std::move(make), id)};
    item.volume = volume;
    item.maxDistance = maxDistance;
    item.minDistance = 2;
    library.Add(std::move(item));
}

bool Plays(ScriptKind s, std::initializer_list<ScriptKind> kinds) {
    return std::find(kinds.begin(), kinds.end(), s) != kinds.end();
}

}  // namespace

std::vector<std::string> GunSoundIds(const GunRow& row) {
    const ScriptKind s = row.script;
    // A swung weapon's every sound is the shared "Melee".
    if (s == ScriptKind::Knife || s == ScriptKind::BaseballBat) return {};
    // Every script that gets this far has "ready"; the rest is added by script. A Shotgun row ends
    // up with ready, fire, reload, pump, open, oneRound and close.
    std::vector<std::string> what{"ready"};
    if (s != ScriptKind::ThrowGrenade) what.insert(what.end(), {"fire", "reload"});
    if (Plays(s, {ScriptKind::MachineGun, ScriptKind::Thumper})) what.push_back("reload2");
    if (Plays(s, {ScriptKind::Shotgun, ScriptKind::Blaster, ScriptKind::Thumper})) what.push_back("pump");
    if (Plays(s, {ScriptKind::Shotgun, ScriptKind::Revolver})) what.insert(what.end(), {"open", "oneRound", "close"});
    if (s == ScriptKind::Minigun) what.push_back("servo");
    if (s == ScriptKind::Bow) what.push_back("aim");
    if (s == ScriptKind::Remoter) what.push_back("place");
    std::vector<std::string> ids;
    for (const std::string& w : what) ids.push_back(SoundId(row.name, w));
    return ids;
}

// These nine ids must match the fixed Put calls at the end of AddWeaponSounds, letter for letter
// and in the same case.
const std::vector<std::string>& FixedSoundIds() {
    static const std::vector<std::string> ids{"dryfire",      "explosion",  "Melee",       "slugImpact", "sawimpact",
                                              "switchweapon", "glassbreak", "HideDefault", "Gun Change2"};
    return ids;
}

void AddWeaponSounds() {
    auto& library = engine::AudioPlayer::Current().Library();
    for (const GunRow& row : Guns()) {
        for (const std::string& id : GunSoundIds(row)) {
            if (library.Find(id)) continue;
            // Cuts off the gun's name and the underscore that SoundId puts after it: "AKM_fire"
            // loses four characters and leaves "fire".
            std::string what = id.substr(row.name.size() + 1);
            // The lambdas hold a copy of the row, since they run long after this loop has moved
            // on. A new kind of sound needs a branch here as well as an entry in GunSoundIds.
            if (what == "fire")
                Put(library, id, 1.0f, 140, [row] { return Shot(row); });
            else if (what == "ready")
                Put(library, id, 0.7f, 25, [row] { return Ready(row); });
            else if (what == "reload")
                Put(library, id, 0.7f, 25, [row] { return Reload(row, row.reload); });
            else if (what == "reload2")
                Put(library, id, 0.7f, 25, [row] { return Reload(row, row.reload * 0.65f); });
            else if (what == "pump")
                Put(library, id, 0.8f, 30, [row] { return PumpSound(row); });
            else if (what == "oneRound")
                Put(library, id, 0.6f, 20, [row] { return OneRoundSound(row); });
            else if (what == "open")
                Put(library, id, 0.6f, 20, [row] { return OpenSound(row); });
            else if (what == "close")
                Put(library, id, 0.6f, 20, [row] { return CloseSound(row); });
            else if (what == "servo")
                Put(library, id, 0.6f, 40, [row] { return Servo(row); });
            else if (what == "aim")
                Put(library, id, 0.5f, 15, [row] { return Draw(row); });
            else if (what == "place")
                Put(library, id, 0.7f, 25, [row] { return PlaceSound(row); });
        }
    }
    // The shared sounds depend on no row, so their renderers capture nothing and use fixed seeds.
    Put(library, "dryfire", 0.6f, 15, [] { return synth::DryFire(3); });
    Put(library, "explosion", 1.0f, 220, [] { return synth::Explosion(4); });
    Put(library, "Melee", 0.8f, 25, [] { return Melee(); });
    Put(library, "slugImpact", 0.7f, 40, [] { return SlugImpact(); });
    Put(library, "sawimpact", 0.8f, 30, [] { return SawImpact(); });
    Put(library, "switchweapon", 0.6f, 20, [] { return synth::WeaponSwitch(5); });
    Put(library, "glassbreak", 0.9f, 50, [] { return GlassBreak(); });
    Put(library, "HideDefault", 0.5f, 15, [] { return HideDefault(); });
    Put(library, "Gun Change2", 0.6f, 20, [] { return GunChange(); });
}

}  // namespace content::weapons
