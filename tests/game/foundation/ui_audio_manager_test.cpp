/*
 * Tests AudioManager through an AudioPlayer whose library the fixture fills with short generated
 * tones. A test creates a manager on a new scene object, calls it, runs a frame where the sound
 * system has to catch up, then reads the outcome from the player, which knows items and
 * categories, or from AudioSystem, which knows the single voices. Later tests cover the manager's
 * lifetime across a scene load, its reading of the saved music volume, and the separate listener
 * component that follows a target.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_fixture.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/scene.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/data_manager.h"

namespace ui_audio_manager_test {

using namespace engine;
using foundation::AudioListenerInstance;
using foundation::AudioManager;

namespace {

// The player comes from AudioPlayer::Current(), so the items added here are the ones a manager
// finds by id. Only "minigun servo" loops among the three effects; the music item loops too and
// sits in its own category.
class AudioManagerTest : public enginetest::AudioTest {
protected:
    AudioManagerTest() : player(AudioPlayer::Current()) {
        for (const char* id : {"explosion", "Gun Change2", "minigun servo"}) {
            AudioItem item;
            item.id = id;
            item.clips = {enginetest::Tone(2)};
            item.loop = std::string_view(id) == "minigun servo";
            player.Library().Add(item);
        }
        AudioItem music;
        music.id = "Game Play Live Music";
        music.category = std::string(kMusicCategory);
        music.loop = true;
        music.clips = {enginetest::Tone(3, 330)};
        player.Library().Add(music);
    }

    // The name lets a test put a second manager on a differently named object.
    AudioManager& MakeManager(const char* name = "AudioManager") {
        return SceneObject::Create(name).AddComponent<AudioManager>();
    }

    AudioPlayer& player;
};

}  // namespace

TEST_F(AudioManagerTest, PlayMusicLeavesAPlayingTuneAloneAndThoughPlayingStartsItAgain) {
    AudioManager& audio = MakeManager();
    audio.PlayMusic("Game Play Live Music");
    Frame();
    // Voice ids tell a restart from a tune left running: the same id means the same voice, a new
    // id means the tune was started again. Zero means no voice, hence the check before comparing.
    const VoiceId first = player.Latest("Game Play Live Music");
    ASSERT_NE(first, 0u);
    audio.PlayMusic("Game Play Live Music");
    Frame();
    EXPECT_EQ(player.Latest("Game Play Live Music"), first);
    audio.PlayMusicThoughPlaying("Game Play Live Music");
    Frame();
    EXPECT_NE(player.Latest("Game Play Live Music"), first) << "a round restart plays the tune from its start";
    EXPECT_EQ(player.Music(), "Game Play Live Music");
}

TEST_F(AudioManagerTest, EffectsKeepTheirBlendFollowTheirParentAndEmptyIdsPlayNothing) {
    AudioManager& audio = MakeManager();
    audio.PlaySFX("", nullptr, 0.7f);
    // Stopping an empty id reports success as well, so callers need no check of their own for
    // unset sounds.
    EXPECT_TRUE(audio.StopAudio(""));
    EXPECT_TRUE(AudioSystem::Current().Voices().empty()) << "several interface sounds are configured empty";

    SceneObject& gun = SceneObject::Create("gun");
    gun.GetTransform().SetPosition({4, 0, 0});
    audio.PlaySFX("explosion", &gun.GetTransform(), 0.7f);
    EXPECT_FLOAT_EQ(player.Find("explosion")->spatialBlend, 0.7f) << "the blend stays on the item";
    // The parent moves only after the sound has started at x = 4, so reading 9 shows that the
    // voice follows it and did not just take the starting position.
    gun.GetTransform().SetPosition({9, 0, 0});
    Frame();
    const Voice* voice = AudioSystem::Current().Find(player.Latest("explosion"));
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->position.x, 9) << "an attached sound moves with its parent";

    audio.PlaySFX("Gun Change2", nullptr, 0);
    EXPECT_FLOAT_EQ(player.Find("Gun Change2")->spatialBlend, 0);
    EXPECT_TRUE(player.IsPlaying("Gun Change2"));
}

TEST_F(AudioManagerTest, LoopingSoundsStartOnceStopAndChangePitch) {
    AudioManager& audio = MakeManager();
    audio.PlaySFXIfNotPlaying("minigun servo", nullptr, 0.7f);
    Frame();
    const VoiceId servo = player.Latest("minigun servo");
    audio.PlaySFXIfNotPlaying("minigun servo", nullptr, 0.7f);
    // Counting tagged voices catches a second servo laid over the first, which IsPlaying alone
    // could not show.
    EXPECT_EQ(AudioSystem::Current().Tagged("minigun servo").size(), 1u);
    audio.ChangePitch("minigun servo", 1.5f);
    Frame();
    EXPECT_FLOAT_EQ(AudioSystem::Current().Find(servo)->settings.pitch, 1.5f);
    EXPECT_TRUE(audio.StopAudio("minigun servo"));
    Frame();
    EXPECT_FALSE(player.IsPlaying("minigun servo"));
    EXPECT_TRUE(audio.StopAudio("minigun servo")) << "stopping what does not play reports success";
    audio.ChangePitch("explosion", 2) /* never played: nothing to change */;
}

TEST_F(AudioManagerTest, TheMasterSwitchSilencesPlayAndVolumeButNotPauseOrPitch) {
    AudioManager& audio = MakeManager();
    // The servo starts while audio is still on, so there is a running voice on which to try stop,
    // pitch and pause after the switch goes off.
    audio.PlaySFX("minigun servo", nullptr, 0);
    Frame();
    audio.enableAudio = false;
    audio.PlaySFX("explosion", nullptr, 0.7f);
    audio.PlayMusic("Game Play Live Music");
    audio.PlayMusicThoughPlaying("Game Play Live Music");
    EXPECT_FALSE(player.IsPlaying("explosion"));
    EXPECT_TRUE(player.Music().empty());
    // The result is true although the servo goes on playing, so with audio off it does not tell
    // whether a sound has ended.
    EXPECT_TRUE(audio.StopAudio("minigun servo"));
    Frame();
    EXPECT_TRUE(player.IsPlaying("minigun servo")) << "with audio off, StopAudio stops nothing";
    audio.SetCategoryVolume("SFX", 0.2f);
    audio.MuteCategory("SFX", false);
    // Neither the 0.2 nor the mute gets through, so the category still has its full volume of 1.
    EXPECT_FLOAT_EQ(player.CategoryVolume("SFX"), 1);
    audio.ChangePitch("minigun servo", 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(AudioSystem::Current().Find(player.Latest("minigun servo"))->settings.pitch, 0.5f);
    audio.PauseAllAudio(true);
    EXPECT_TRUE(AudioSystem::Current().AllPaused());
    audio.PauseAllAudio(false);
    EXPECT_FALSE(AudioSystem::Current().AllPaused());
}

TEST_F(AudioManagerTest, CategoriesAreSetAndMutedByName) {
    AudioManager& audio = MakeManager();
    audio.SetCategoryVolume("Music", 0.4f);
    EXPECT_FLOAT_EQ(player.CategoryVolume("Music"), 0.4f);
    // The flag means audible rather than muted: false sets the volume to 0, true sets it back to
    // 1.
    audio.MuteCategory("SFX", false);
    EXPECT_FLOAT_EQ(player.CategoryVolume("SFX"), 0);
    audio.MuteCategory("SFX", true);
    EXPECT_FLOAT_EQ(player.CategoryVolume("SFX"), 1);
}

TEST_F(AudioManagerTest, ASecondManagerInALaterSceneGoesAndTheFirstKeepsPlaying) {
    AudioManager& first = MakeManager();
    first.PlayMusic("Game Play Live Music");
    device_.Scenes().LoadNow(Register("Mainmenu"));
    Frame();
    ASSERT_TRUE(Ref<AudioManager>(&first)) << "kept across the scene load";
    // The reference is taken before the frame in which the duplicate goes, and turns false once
    // that component is destroyed. A plain pointer would dangle here.
    Ref<AudioManager> second(&MakeManager("copy"));
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::Instance.Get().Get(), &first);
    EXPECT_TRUE(player.IsPlaying("Game Play Live Music"));
}

TEST_F(AudioManagerTest, TheFirstEnableAppliesTheSavedMusicVolumeOnce) {
    auto& progress = SceneObject::Create("DataManager").AddComponent<foundation::DataManager>();
    // The setting counts in tenths: 3 becomes a category volume of 0.3. It must be stored before
    // the manager is created, because the first enable reads it.
    progress.Gamedata().gameSettings.musicVolume = 3;
    AudioManager& audio = MakeManager();
    EXPECT_FLOAT_EQ(player.CategoryVolume("Music"), 0.3f);
    // Moving the volume to 1 makes a second application visible, as that would bring it back to
    // 0.3.
    audio.SetCategoryVolume("Music", 1);
    audio.SetEnabled(false);
    audio.SetEnabled(true);
    EXPECT_FLOAT_EQ(player.CategoryVolume("Music"), 1) << "later enables leave the volume alone";
}

TEST_F(AudioManagerTest, AManagerEnabledBeforeTheProgressOwnerAppliesTheVolumeOnItsNextEnable) {
    // With no DataManager in the scene yet, this first enable has no setting to read and must not
    // use up the one-time application. The next enable finds the 4 and sets 0.4.
    AudioManager& audio = MakeManager();
    auto& progress = SceneObject::Create("DataManager").AddComponent<foundation::DataManager>();
    progress.Gamedata().gameSettings.musicVolume = 4;
    audio.SetEnabled(false);
    audio.SetEnabled(true);
    EXPECT_FLOAT_EQ(player.CategoryVolume("Music"), 0.4f);
}

TEST_F(AudioManagerTest, TheEarFollowsItsTargetAtTheFrameEndAndTheFirstStaysTheInstance) {
    auto& ear = SceneObject::Create("Listener").AddComponent<AudioListenerInstance>();
    auto& other = SceneObject::Create("Listener2").AddComponent<AudioListenerInstance>();
    EXPECT_EQ(AudioListenerInstance::Instance.Get().Get(), &ear);
    Frame();
    EXPECT_TRUE(Ref<AudioListenerInstance>(&other)) << "a later ear is left alone";
    // This local scene object hides the fixture's audio player of the same name for the rest of
    // the test.
    SceneObject& player = SceneObject::Create("Player");
    player.GetTransform().SetPosition({3, 1, -2});
    Frame();
    // The ear is checked once without a target, so the later move can only come from setting one.
    EXPECT_EQ(ear.GetTransform().Position(), Vector3::Zero()) << "no target yet";
    ear.target = &player.GetTransform();
    Frame();
    EXPECT_EQ(ear.GetTransform().LocalPosition(), (Vector3{3, 1, -2}));
}

}  // namespace ui_audio_manager_test
