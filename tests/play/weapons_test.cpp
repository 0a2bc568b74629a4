#include <gtest/gtest.h>

#include "game/weapons/scripts/weapon_script.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "match_fixture.h"

namespace weapons_test {

namespace {

weapons::WeaponScript* GunInHand(play::MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    player::PlayerManager* hub = run.LocalHub();
    weapons::WeaponManager* manager = hub ? hub->weaponManager.Get() : nullptr;
    weapons::WeaponCommonProperties* gun = manager ? manager->currentWeapon.Get() : nullptr;
    return gun ? dynamic_cast<weapons::WeaponScript*>(gun->WeaponFunctions()) : nullptr;
}

// The player template's guns reach the hand: the match opens with the equipped P26,
// its model loaded, and the fire button spends rounds at the gun's own rate, not one a frame.
TEST(MatchWeapons, ThePlayerOpensWithTheP26AndFireSpendsRoundsAtItsRate) {
    play::MatchRun run;
    ASSERT_TRUE(run.Start("WarehouseMaze", "DeathMatch"));
    run.StillBots();  // the player is under test, not the bots
    run.Run("wait 8");
    weapons::WeaponScript* gun = GunInHand(run);
    ASSERT_NE(gun, nullptr) << "a gun is in hand";
    EXPECT_EQ(run.Local()["weapon"], "P26");
    EXPECT_TRUE(gun->myanimation) << "its model and clips are loaded";
    EXPECT_TRUE(gun->weaponfirer) << "it fires through the view's shooter";
    const int before = gun->currentammo;
    run.Hold({"MouseLeft"}, 1.0f);
    const int spent = before - gun->currentammo;
    // The P26's fire clip is a tenth of a second: about ten shots in a second at 60 frames.
    EXPECT_GE(spent, 7);
    EXPECT_LE(spent, 12);
}

}  // namespace

}  // namespace weapons_test
