/*
 * Covers the values kept beside the main record: rewards, bought flags, missions, claims and
 * player items. Each test changes them through the record, saves or resets them, and checks the
 * live values, the stored keys or a second session on the same profile.
 */
#include <gtest/gtest.h>

#include "engine/storage/temp_folder.h"
#include "progress_phone.h"

namespace new_variables_test {

using namespace foundation;
using progresstest::Phone;

TEST(NewVariables, AResetForgetsTheRewardsButNotTheBoughtFlags) {
    TempFolder profile;
    Phone phone(profile.Path());
    GameData& g = phone.Data();
    g.SetDiamond(9);
    g.SetXpBoosterOwned(1);
    g.SetAdFreeOwned(1);
    g.SetFbLikeReward(1);
    g.SetDefualtDiamond(1);
    g.CompletedMissions().Add(1, 2);
    // Saving first matters: otherwise the keys checked after the reset would be absent anyway and
    // would prove nothing about deletion.
    g.SaveNewVariables();

    g.ResetNewVariables();
    EXPECT_EQ(g.Diamond(), 0);
    EXPECT_EQ(g.FbLikeReward() + g.DefualtDiamond(), 0);
    EXPECT_EQ(g.CompletedMissions().Count(), 0);
    EXPECT_EQ(g.XpBoosterOwned(), 1);
    EXPECT_EQ(g.AdFreeOwned(), 1);
    // The reset has to remove the stored keys as well as clear the memory, or the rewards would
    // return at the next start.
    for (const char* key : {"fbLiR", "fbLoR", "dia", "dfoltDia", "missions", "2XClaim"}) {
        EXPECT_FALSE(phone.Saved(key, true)) << key;
    }
    EXPECT_TRUE(phone.Saved("adFree", true));
}

TEST(NewVariables, OnlyAOneIsAFlag) {
    TempFolder profile;
    {
        Phone phone(profile.Path());
        GameData& g = phone.Data();
        g.SetAdFreeOwned(2);
        EXPECT_EQ(g.AdFreeOwned(), 0);
        g.SaveNewVariables();
        // The flag is stored as a bool, not as the number that was passed in.
        EXPECT_FALSE(phone.owner->LoadData<bool>("adFree", true));
    }
    // The first phone has left its scope, so this one has only the saved files to read from.
    Phone restarted(profile.Path());
    EXPECT_EQ(restarted.Data().AdFreeOwned(), 0);
}

TEST(NewVariables, CompanionsSaveWithTheOwnerAndComeBackAlone) {
    TempFolder profile;
    {
        Phone phone(profile.Path());
        GameData& g = phone.Data();
        // Replaces the default items, so finding exactly these two later shows that they were
        // loaded and not created anew.
        g.UnlockedPlayerItems() = {{5, true}, {31, false}};
        g.Pending2XClaimData().pending2XClaims.push_back({});
        g.Save2XClaimDataToLocal();
        g.SavePlayerItemData();
    }
    Phone restarted(profile.Path());
    GameData& g = restarted.Data();
    ASSERT_EQ(g.UnlockedPlayerItems().size(), 2u);
    EXPECT_EQ(g.UnlockedPlayerItems()[1].itemId, 31);
    EXPECT_EQ(g.Pending2XClaimData().pending2XClaims.size(), 1u);
    // The main record has its own save call, which this test never makes.
    EXPECT_FALSE(restarted.Saved("gamedata")) << "only the companions were asked to save";
}

}  // namespace new_variables_test
