/*
 * Checks AudioPlayer, which looks up items in its library by id and plays them as voices of the
 * AudioSystem. The tests act through ids and categories, then look either at the voices (position,
 * gain, settings, time) or at the loudness of the mix that Level measures. Time moves only through
 * Frame, Advance and Level, which runs a frame itself, so the order of these calls decides what
 * each check sees.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_fixture.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/pool.h"

namespace audio_player_test {

using namespace engine;
using enginetest::AudioTest;
using enginetest::Tone;

namespace {

// The base class is built first, so the loopback AudioSystem is in place before the player is
// fetched. The two effects set no category and answer to kSfxCategory in the tests below, while
// the looping tracks are put in kMusicCategory.
class AudioPlayerTest : public AudioTest {
protected:
    AudioPlayerTest() : player(AudioPlayer::Current()) {
        AudioItem shot;
        shot.id = "explosion";
        shot.clips = {Tone(1)};
        player.Library().Add(shot);
        AudioItem beep;
        beep.id = "beep";
        beep.clips = {Tone(0.5f)};
        player.Library().Add(beep);
        for (const char* id : {"Loading Music", "Game Play Live Music"}) {
            AudioItem music;
            music.id = id;
            music.category = std::string(kMusicCategory);
            music.loop = true;
            // The tracks get different frequencies, so they are not the same tone when they
            // overlap in a cross-fade.
            music.clips = {Tone(3, id[0] == 'L' ? 330.f : 550.f)};
            player.Library().Add(music);
        }
    }
    AudioPlayer& player;
};

}  // namespace

TEST_F(AudioPlayerTest, CategoryVolumeScalesTheLevelOfItsItemsOnly) {
    player.Play("explosion");
    const float full = Level();
    player.SetCategoryVolume(kSfxCategory, 0.5f);
    EXPECT_NEAR(Level(), full / 2, full * 0.05f);
    player.SetCategoryVolume(kMusicCategory, 0);
    EXPECT_NEAR(Level(), full / 2, full * 0.05f) << "music volume leaves effects alone";
    player.SetCategoryVolume(kSfxCategory, 0);
    EXPECT_LT(Level(), 0.001f);
    EXPECT_TRUE(player.IsPlaying("explosion")) << "silent, not stopped";
}

TEST_F(AudioPlayerTest, EmptyOrUnknownIdIsSilent) {
    for (std::string_view id : {"", "HideDefault"}) {
        // Play returns 0 when it starts no voice.
        EXPECT_EQ(player.Play(id), 0u);
        EXPECT_EQ(player.PlayAt(id, {1, 2, 3}), 0u);
        EXPECT_FALSE(player.IsPlaying(id));
        EXPECT_FALSE(player.Stop(id));
        // SetPitch and PlayMusic have no result checked here; the empty voice list and music name
        // after the loop cover them.
        player.SetPitch(id, 2);
        player.PlayMusic(id);
    }
    EXPECT_TRUE(audio.Voices().empty());
    EXPECT_TRUE(player.Music().empty());
}

TEST_F(AudioPlayerTest, IsPlayingStopAndPitchActById) {
    player.Play("beep");
    player.Play("beep");
    EXPECT_TRUE(player.IsPlaying("beep"));
    EXPECT_FALSE(player.IsPlaying("explosion"));
    // Only the latest beep changes pitch. It now ends after 0.5 / 2 = 0.25 s while the first needs
    // the full 0.5, so at 0.3 s one is left and at 0.55 s none.
    player.SetPitch("beep", 2);
    device_.Advance(0.3f);
    EXPECT_TRUE(player.IsPlaying("beep")) << "the first one still plays at its own pitch";
    device_.Advance(0.25f);
    EXPECT_FALSE(player.IsPlaying("beep"));
    player.Play("explosion");
    EXPECT_TRUE(player.Stop("explosion"));
    EXPECT_FALSE(player.IsPlaying("explosion"));
    // Nothing is left to stop, so the second call reports false.
    EXPECT_FALSE(player.Stop("explosion"));
}

TEST_F(AudioPlayerTest, AttachedSoundFollowsItsParentAndOutlivesItsReturnToThePool) {
    auto& poolObject = SceneObject::Create("pools");
    auto& pool = poolObject.AddComponent<Pool>();
    pool.poolName = "inGame";
    auto prefab = SceneObject::CreateTemplate("gun");
    auto& gun = pool.Spawn(*prefab, {0, 0, 0}, Quaternion::Identity());
    // The blend is set on the library item before playing, because the voice takes its settings
    // from there.
    player.Find("explosion")->spatialBlend = 0.7f;
    // The id is kept so that the same voice can be looked up after the gun is gone.
    const VoiceId id = player.Play("explosion", &gun.GetTransform());
    gun.GetTransform().SetPosition({0, 0, 30});
    Frame();
    EXPECT_EQ(audio.Find(id)->position, (Vector3{0, 0, 30}));
    pool.Despawn(gun);
    Frame();
    // Moves the object after its return to the pool, to show that the voice has let go of it; the
    // position checked below is still the one from before Despawn.
    gun.GetTransform().SetPosition({0, 0, 90});
    EXPECT_TRUE(player.IsPlaying("explosion"));
    EXPECT_GT(Level(), 0.01f);
    EXPECT_EQ(audio.Find(id)->position, (Vector3{0, 0, 30})) << "stays where it was returned";
    Destroy(gun);
    Frame();
    EXPECT_TRUE(player.IsPlaying("explosion"));
    EXPECT_FLOAT_EQ(audio.Find(id)->settings.spatialBlend, 0.7f) << "the item's blend is kept";
}

TEST_F(AudioPlayerTest, PositionalItemIsQuieterFarAway) {
    player.Find("explosion")->spatialBlend = 1;
    player.PlayAt("explosion", {0, 0, 1});
    const float near = Level();
    // Without this the near voice would still be in the mix when the far one is measured.
    player.Stop("explosion");
    player.PlayAt("explosion", {0, 0, 60});
    EXPECT_GT(near, 10 * Level());
}

TEST_F(AudioPlayerTest, PickedClipAndPitchStayInsideTheItem) {
    AudioItem& item =
        player.Library().Add({.id = "step", .clips = {Tone(0.1f), Tone(0.2f)}, .pitchMin = 0.9f, .pitchMax = 1.1f});
    std::set<const AudioClip*> picked;
    // Twenty plays give both clips room to turn up: with even random picks, one would be missing
    // in about two runs out of a million.
    for (int i = 0; i < 20; ++i) {
        // The voice can be found at once, before a frame runs, with its pitch already chosen.
        const Voice* v = audio.Find(player.Play("step"));
        ASSERT_TRUE(v);
        picked.insert(v->clip.get());
        EXPECT_GE(v->settings.pitch, 0.9f);
        EXPECT_LE(v->settings.pitch, 1.1f);
    }
    EXPECT_EQ(picked.size(), item.clips.size());
}

TEST_F(AudioPlayerTest, MusicChannelCrossFades) {
    player.PlayMusic("Loading Music", 1);
    // Goes past the one-second fade-in, so the first track is at full gain when the cross-fade
    // starts.
    device_.Advance(1.1f);
    const VoiceId first = player.Latest("Loading Music");
    EXPECT_FLOAT_EQ(audio.Gain(first), 1);
    player.PlayMusic("Game Play Live Music", 1);
    const VoiceId second = player.Latest("Game Play Live Music");
    // Halfway through the one-second fade, one gain has fallen to 0.5 and the other has risen to
    // 0.5.
    device_.Advance(0.5f);
    EXPECT_EQ(player.Music(), "Game Play Live Music");
    EXPECT_NEAR(audio.Gain(first), 0.5f, 0.05f);
    EXPECT_NEAR(audio.Gain(second), 0.5f, 0.05f);
    EXPECT_TRUE(player.IsPlaying("Loading Music")) << "still fading out";
    // At 1.1 s the fade is over, and the old voice has ended rather than played on at zero gain.
    device_.Advance(0.6f);
    EXPECT_FALSE(player.IsPlaying("Loading Music"));
    EXPECT_FLOAT_EQ(audio.Gain(second), 1);
    EXPECT_GT(Level(), 0.1f);
    player.SetCategoryVolume(kMusicCategory, 0.f);
    EXPECT_LT(Level(), 0.001f);
    // A fade of zero ends the track without a tail; the frame after it lets the voice go before
    // the list is checked.
    player.StopMusic(0);
    Frame();
    EXPECT_TRUE(player.Music().empty());
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioPlayerTest, MusicAgainRestartsIt) {
    player.PlayMusic("Loading Music", 0);
    device_.Advance(1);
    player.PlayMusic("Loading Music", 0);
    Frame();
    EXPECT_EQ(audio.Voices().size(), 1u);
    // A track that simply played on would be at about 1 s; the bound leaves room for the one frame
    // since the restart.
    EXPECT_LT(audio.Voices().front().time, 0.1);
}

TEST_F(AudioPlayerTest, PauseAllFreezesItems) {
    player.Play("beep");
    player.PauseAll(true);
    // Twice the length of the beep, which would have ended had its time run on.
    device_.Advance(1);
    EXPECT_EQ(audio.Voices().size(), 1u) << "paused sounds keep their place";
    EXPECT_LT(Level(), 0.001f);
    player.PauseAll(false);
    // 0.6 s covers the whole 0.5 s clip, wherever it was paused.
    device_.Advance(0.6f);
    EXPECT_FALSE(player.IsPlaying("beep"));
}

TEST_F(AudioPlayerTest, MasterSwitchSilencesEverything) {
    player.Play("explosion");
    audio.SetMasterEnabled(false);
    EXPECT_LT(Level(), 0.001f);
    audio.SetMasterEnabled(true);
    // The sound comes back without another Play, so the switch mutes the output and leaves the
    // voice alive.
    EXPECT_GT(Level(), 0.1f);
}

}  // namespace audio_player_test
