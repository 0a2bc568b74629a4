/*
 * Checks AudioSource and AudioListener against the AudioSystem that mixes them. Most tests run on
 * AudioTest, whose loopback output hands the mix over as buffers: a source is set up, frames pass,
 * and then its state or the measured level is checked. The tests at the end use a device without
 * output, a device where nobody added the system, and two devices side by side. Settings changed
 * on a source reach the mix with the next frame, which is why levels are taken through Level or
 * after Frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_fixture.h"
#include "engine/scene/scene.h"

namespace audio_source_test {

using namespace engine;
using enginetest::AudioTest;
using enginetest::DeviceTest;
using enginetest::Tone;

namespace {

// Makes a speaker object at the given place and returns its source, which sounds only if play is
// true. With playOnAwake off, enabling the object again does not start it. Callers often change
// settings on the result after it has begun to play.
AudioSource& Source(std::shared_ptr<AudioClip> clip, Vector3 at = {}, bool play = false) {
    auto& o = SceneObject::Create("speaker");
    o.GetTransform().SetPosition(at);
    auto& s = o.AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = std::move(clip);
    if (play) s.Play();
    return s;
}

}  // namespace

TEST_F(AudioTest, PlayingSourceIsHeardAndStoppedOrMutedOneIsNot) {
    ASSERT_TRUE(audio.HasOutput());
    EXPECT_EQ(Level(), 0.f) << "nothing plays yet";
    auto& s = Source(Tone(2), {}, true);
    EXPECT_GT(Level(), 0.1f);
    // Muting, unlike Stop below, only takes the sound away: the voice goes on and is heard again
    // without a new Play.
    s.mute = true;
    EXPECT_LT(Level(), 0.01f);
    EXPECT_TRUE(s.IsPlaying()) << "a muted source keeps playing";
    s.mute = false;
    EXPECT_GT(Level(), 0.1f);
    s.Stop();
    EXPECT_LT(Level(), 0.01f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, PausedSourceKeepsItsTime) {
    auto& s = Source(Tone(2), {}, true);
    device_.Advance(0.5f);
    s.Pause();
    // Taken right after the pause; neither the frame inside Level nor the half second that follows
    // may move it.
    const float at = s.Time();
    EXPECT_NEAR(at, 0.5f, 0.05f);
    EXPECT_LT(Level(), 0.01f);
    device_.Advance(0.5f);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.Time(), at);
    s.UnPause();
    EXPECT_GT(Level(), 0.1f);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioTest, PositionalSourceIsLouderNearTheListener) {
    auto& near = Source(Tone(2), {0, 0, 2}, true);
    // Set after Play; the frame that Level runs brings it into the mix.
    near.spatialBlend = 1;
    const float nearLevel = Level();
    near.GetTransform().SetPosition({0, 0, 40});
    const float farLevel = Level();
    EXPECT_GT(nearLevel, 3 * farLevel);
    EXPECT_GT(farLevel, 0.f) << "roll-off is gradual";
    // A flat source does not care where it is.
    near.spatialBlend = 0;
    const float flatFar = Level();
    near.GetTransform().SetPosition({0, 0, 2});
    EXPECT_NEAR(Level(), flatFar, 0.01f);
    // The flat source is louder than the positional one was at distance 2, so roll-off already
    // tells there.
    EXPECT_GT(flatFar, nearLevel);
}

TEST_F(AudioTest, PositionalSourceIsPannedTowardsItsSide) {
    Source(Tone(2), {5, 0, 0}, true).spatialBlend = 1;
    // Rendering straight away would miss the blend that was set after Play.
    Frame();
    auto mix = audio.Render(4410);
    double left = 0, right = 0;
    // The buffer interleaves left and right samples. Their squares are summed, so the check below
    // compares energy, not amplitude.
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
        left += mix[i] * mix[i];
        right += mix[i + 1] * mix[i + 1];
    }
    EXPECT_GT(right, 2 * left) << "+X is the listener's right";
}

TEST_F(AudioTest, OneShotEndsAfterItsLengthOverPitch) {
    struct Case {
        float pitch, seconds;
    };
    // Seconds is 0.5 / pitch. The source must still play 0.05 s before that time and be done 0.05
    // s after it.
    for (Case c : {Case{1, 0.5f}, Case{2, 0.25f}, Case{0.5f, 1.f}}) {
        // The source has no clip of its own; PlayOneShot brings the clip.
        auto& s = Source(nullptr);
        s.pitch = c.pitch;
        s.PlayOneShot(Tone(0.5f));
        EXPECT_TRUE(s.IsPlaying());
        device_.Advance(c.seconds - 0.05f);
        EXPECT_TRUE(s.IsPlaying()) << "pitch " << c.pitch;
        device_.Advance(0.1f);
        EXPECT_FALSE(s.IsPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(AudioTest, OneShotsOverlap) {
    auto& s = Source(nullptr);
    // Two tones of amplitude 0.2 add up to 0.4 at most, so the sum stays below full scale and is
    // not clipped.
    s.PlayOneShot(Tone(1, 440, 0.2f));
    const float one = Level();
    s.PlayOneShot(Tone(1, 440, 0.2f));
    EXPECT_GT(Level(), 1.5f * one) << "two in phase add up";
    EXPECT_EQ(audio.Voices().size(), 2u);
}

TEST_F(AudioTest, LoopingClipKeepsPlaying) {
    auto& s = Source(Tone(0.2f), {}, false);
    s.loop = true;
    s.Play();
    // Five passes of the clip. The time reported is the place within the current pass, not the
    // total played.
    device_.Advance(1);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_LT(s.Time(), 0.2f);
    EXPECT_GT(Level(), 0.1f);
}

TEST_F(AudioTest, SoundsEndWithTheirObject) {
    auto& s = Source(Tone(5), {}, true);
    s.Object().SetActive(false);
    // No frame is needed here, while the destroyed object further down gives up its voice only
    // after one.
    EXPECT_TRUE(audio.Voices().empty()) << "disabling stops the source";
    s.Object().SetActive(true);
    s.Play();
    Destroy(s.Object());
    Frame();
    EXPECT_TRUE(audio.Voices().empty());
    EXPECT_LT(Level(), 0.01f);
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEnable) {
    auto& o = SceneObject::Create("radio");
    // Inactive while it is put together, so that the clip is already set when the source is first
    // enabled.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.clip = Tone(1);
    EXPECT_FALSE(s.IsPlaying());
    o.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioTest, ClipPlayedAtAPointOutlivesWhoAskedForIt) {
    auto& gun = Source(nullptr);
    AudioSource::PlayClipAtPoint(Tone(1), {0, 0, 1});
    // The gun was never passed to PlayClipAtPoint, so destroying it must leave the voice alone.
    Destroy(gun.Object());
    Frame();
    ASSERT_EQ(audio.Voices().size(), 1u);
    EXPECT_GT(Level(), 0.1f);
    device_.Advance(1.1f);
    EXPECT_TRUE(audio.Voices().empty()) << "and ends after its length";
}

TEST_F(AudioTest, CopiedSourceHasTheSettingsButNotTheSound) {
    auto& s = Source(Tone(1), {}, true);
    s.volume = 0.3f;
    s.loop = true;
    auto& copy = Instantiate(s);
    EXPECT_FLOAT_EQ(copy.volume, 0.3f);
    EXPECT_TRUE(copy.loop);
    EXPECT_EQ(copy.clip, s.clip);
    EXPECT_FALSE(copy.IsPlaying());
}

TEST_F(AudioTest, SecondListenerIsIgnoredUntilTheFirstGoes) {
    auto& second = SceneObject::Create("ear2").AddComponent<AudioListener>();
    EXPECT_EQ(audio.Listener(), listener);
    Destroy(listener->Object());
    // The frame completes the destruction, after which the waiting listener takes over without
    // being added again.
    Frame();
    EXPECT_EQ(audio.Listener(), &second);
}

TEST_F(AudioTest, ListenerThatMovesHearsFromItsPlace) {
    auto& s = Source(Tone(2), {0, 0, 50}, true);
    s.spatialBlend = 1;
    const float far = Level();
    // Brings the distance from 50 down to 1 by moving the ear instead of the speaker.
    listener->GetTransform().SetPosition({0, 0, 49});
    EXPECT_GT(Level(), 5 * far);
}

TEST_F(AudioTest, PauseAllStopsTimeAndSound) {
    auto& s = Source(Tone(2), {}, true);
    audio.PauseAll(true);
    EXPECT_LT(Level(), 0.01f);
    // Read after Level, because that call runs a frame of its own.
    const float at = s.Time();
    device_.Advance(0.5f);
    EXPECT_FLOAT_EQ(s.Time(), at);
    audio.PauseAll(false);
    EXPECT_GT(Level(), 0.1f);
}

TEST_F(AudioTest, VoicesBeyondTheOutputLimitPlaySilentlyAndComeBack) {
    const int limit = audio.OutputVoiceLimit();
    std::vector<AudioSource*> quiet;
    for (int i = 0; i < limit; ++i) {
        // The fillers are 500 times weaker than the default tone, 0.001 against 0.5, so the loud
        // voice stands out in the mix.
        auto& q = Source(Tone(2, 440, 0.001f), {}, true);
        // A higher number is less important: these give way to the source with priority 0.
        q.priority = 200;
        quiet.push_back(&q);
    }
    auto& loud = Source(Tone(2), {}, true);
    loud.priority = 0;
    EXPECT_GT(Level(), 0.1f) << "the important voice takes a slot from the others";
    const auto& voices = audio.Voices();
    // A voice whose source is 0 holds no output slot. With one voice more than the limit, exactly
    // one is left without, and it still counts as playing.
    EXPECT_EQ(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.source == 0; }), 1);
    EXPECT_TRUE(quiet.front()->IsPlaying() && quiet.back()->IsPlaying());
}

TEST(AudioWithoutOutput, StateFollowsTheClipWithNoDevice) {
    for (AudioOutput output : {AudioOutput::None, AudioOutput::Automatic}) {
        Device d;  // headless: automatic output opens nothing
        DeviceScope scope(d);
        d.Scenes().Register("Arena", [](Scene&) {});
        d.Scenes().LoadNow("Arena");
        AudioSystem& audio = d.Add<AudioSystem>(output);
        EXPECT_FALSE(audio.HasOutput());
        auto& o = SceneObject::Create("speaker");
        // Kept inactive until the clip is set, so that playOnAwake has something to start.
        o.SetActive(false);
        auto& s = o.AddComponent<AudioSource>();
        s.clip = Tone(0.5f);
        o.SetActive(true);
        EXPECT_TRUE(s.IsPlaying()) << "playOnAwake";
        s.volume = 0.25f;
        // Nothing is mixed here, so the voice's time can only come from the device's own steps.
        d.Advance(0.3f);
        EXPECT_TRUE(s.IsPlaying());
        EXPECT_NEAR(s.Time(), 0.3f, 0.03f);
        EXPECT_FLOAT_EQ(audio.Gain(audio.Voices().front().id), 0.25f);
        // 0.55 s in total, past the end of the 0.5 s clip.
        d.Advance(0.25f);
        EXPECT_FALSE(s.IsPlaying());
        EXPECT_TRUE(audio.Render(100).empty());
    }
}

// Based on DeviceTest and not AudioTest, so the test itself adds no AudioSystem before the source
// is used.
TEST_F(DeviceTest, SourceWorksBeforeAnyoneAddedTheService) {
    auto& s = SceneObject::Create("speaker").AddComponent<AudioSource>();
    s.playOnAwake = false;
    EXPECT_FALSE(s.IsPlaying());
    s.clip = Tone(0.1f);
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    device_.Advance(0.2f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioTest, PauseAllCanFadeOut) {
    auto& s = Source(Tone(5), {}, true);
    Frame();
    audio.PauseAll(true, 0.5f);
    // Halfway through the fade the gain is 1 - 0.25 / 0.5 = 0.5.
    device_.Advance(0.25f);
    EXPECT_NEAR(audio.Gain(audio.Voices().front().id), 0.5f, 0.05f);
    const float fading = s.Time();
    // At 0.6 s the fade is over, and from here the time must stand still.
    device_.Advance(0.35f);
    EXPECT_GT(s.Time(), fading) << "time runs while it fades";
    const float frozen = s.Time();
    device_.Advance(0.5f);
    EXPECT_FLOAT_EQ(s.Time(), frozen);
    EXPECT_LT(Level(), 0.001f);
}

TEST(AudioOnTwoDevices, EachMixesOnlyItsOwnSounds) {
    Device a({.name = "a"}), b({.name = "b"});
    for (Device* d : {&a, &b}) {
        DeviceScope scope(*d);
        d->Scenes().Register("Arena", [](Scene&) {});
        d->Scenes().LoadNow("Arena");
        d->Add<AudioSystem>(AudioOutput::Loopback);
    }
    {
        // The speaker is created on the device that is current, so this scope puts it on a.
        DeviceScope scope(a);
        Source(Tone(1), {}, true);
        a.Step(1.f / 60);
    }
    // Device b gets a frame as well, so its silence is not just the lack of a step.
    b.Step(1.f / 60);
    EXPECT_GT(enginetest::Rms(a.Find<AudioSystem>()->Render(2205)), 0.1f);
    EXPECT_EQ(enginetest::Rms(b.Find<AudioSystem>()->Render(2205)), 0.f);
}

}  // namespace audio_source_test
