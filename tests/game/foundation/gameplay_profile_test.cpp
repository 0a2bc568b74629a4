/*
 * Checks the gameplay records, which save themselves when a property is written and need no owner
 * to do it. Values written in one phone session are read back in a second one on the same profile,
 * through the same static instances.
 */
#include <gtest/gtest.h>

#include "engine/storage/temp_folder.h"
#include "game/foundation/gameplay_profile.h"
#include "progress_phone.h"

namespace gameplay_profile_test {

using namespace foundation::gameplay;
using progresstest::Phone;

TEST(GameplayProfile, NothingIsSavedUntilAPropertyIsWritten) {
    TempFolder profile;
    // Not used by name, but it puts a device on the empty profile in scope for the static calls
    // below.
    Phone phone(profile.Path());
    // Asked before and after instances are read, so reading the defaults must not create saved
    // data.
    EXPECT_FALSE(PlayerProfileData::IsDataSaved());
    EXPECT_EQ(PlayerProfileData::Instance().PlayerName(), "");
    EXPECT_FALSE(GameConfiguration::IsDataSaved());
    EXPECT_EQ(GameConfiguration::Instance().MusicVolume(), 100);
    EXPECT_TRUE(GameConfiguration::Instance().SelfDamage());
}

TEST(GameplayProfile, RecordsSaveThemselvesOnEveryWrite) {
    TempFolder profile;
    {
        Phone phone(profile.Path(), "the game's own password");
        PlayerProfileData::Instance().SetPlayerName("Kiran");
        PlayerProfileData::Instance().SetPlayerProfilePictureName("fox");
        // A negative amount is stored as zero, as the check after the restart shows.
        CurrencyData::Instance().SetGameDollars(-5);
        GameConfiguration::Instance().SetSfxOn(false);
        GameConfiguration::Instance().SetMouseSensitivity(2.5f);
        SaveUtility::SaveData(engine::Json::Parse(R"({"b": 1, "a": [true]})"), "utility");
    }
    // The password differs from the first session on purpose: if these records were sealed with
    // it, the name could not be read back.
    Phone restarted(profile.Path(), "another password");
    EXPECT_TRUE(PlayerProfileData::IsDataSaved());
    EXPECT_EQ(PlayerProfileData::Instance().PlayerName(), "Kiran") << "no password of the game's";
    EXPECT_EQ(PlayerProfileData::Instance().PlayerProfilePictureName(), "fox");
    EXPECT_EQ(CurrencyData::Instance().GameDollars(), 0);
    EXPECT_FALSE(GameConfiguration::Instance().SfxOn());
    EXPECT_EQ(GameConfiguration::Instance().MouseSensitivity(), 2.5f);
    // The member order "b" before "a" survives, while the spaces of the source text do not.
    EXPECT_EQ(SaveUtility::LoadData("utility")->Dump(), R"({"b":1,"a":[true]})");
    EXPECT_EQ(SaveUtility::LoadData("never"), std::nullopt);
}

}  // namespace gameplay_profile_test
