// The match is not silent: once it shows, its tune plays on the music channel and is heard in the
// device's mix, with the effects turned down so that only the music is measured.

#include <gtest/gtest.h>

#include "engine/audio/audio_player.h"
#include "engine/audio/audio_system.h"
#include "match_fixture.h"

namespace play::match_music_test {

namespace {

float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(MatchMusic, PlaysOnceTheMatchShowsAndIsHeardInTheMix) {
    MatchRun run(drive::Options{.loopbackSound = true});
    ASSERT_TRUE(run.Start("VeniceMaze", "DeathMatch"));
    auto music = [&] {
        engine::DeviceScope scope(run.driver.Current());
        return engine::AudioPlayer::Current().Music();
    };
    ASSERT_TRUE(run.RunUntil([&] { return music() == "Game Play Live Music"; }, 30))
        << "the match's tune plays once its loading screen has gone; the music channel has \"" << music() << "\"";
    run.Run("wait 2");  // past the cross-fade from the loading tune
    engine::DeviceScope scope(run.driver.Current());
    EXPECT_TRUE(engine::AudioPlayer::Current().IsPlaying("Game Play Live Music"));
    EXPECT_FALSE(engine::AudioPlayer::Current().IsPlaying("Loading Music"));
    engine::AudioSystem& audio = engine::AudioSystem::Current();
    audio.SetCategoryVolume(engine::kSfxCategory, 0);
    run.driver.Advance(0.1f);
    audio.Render(4096);  // the gain ramps settle
    const float level = Rms(audio.Render(44100));
    EXPECT_GT(level, 0.02f) << "the tune is heard";
    audio.SetCategoryVolume(engine::kMusicCategory, 0);
    run.driver.Advance(0.1f);
    audio.Render(4096);
    EXPECT_LT(Rms(audio.Render(4410)), level * 0.05f) << "and what was heard was the music";
}

}  // namespace

}  // namespace play::match_music_test
