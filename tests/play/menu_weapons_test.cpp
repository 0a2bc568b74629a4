// The weapon screen as a player meets it: opened from the dashboard, browsed, a weapon refused for
// want of cash, bought, equipped, and carried into the next match; a weapon rented and taken back
// when its time is up; an upgrade counted down and delivered at once; the equipment on the stand.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/data_manager.h"
#include "match_fixture.h"
#include "menu_fixture.h"

namespace play::menu_weapons_test {
namespace {

// False both when no widget has the name and when the first one that has it can't be pressed, so
// the tests can poll it in RunUntil while a screen is still loading.
bool Pressable(MatchRun& run, const std::string& name) {
    for (const json& w : run.Widgets())
        if (w["name"] == name) return w["pressable"].get<bool>();
    return false;
}

// The scope ends on return, so it covers finding the data and not what the caller does with the
// reference. The blocks below that set cash, gold or level therefore hold a scope of their own.
foundation::GameData& Progress(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    return foundation::DataManager::Instance.Get()->Gamedata();
}

/// Once the camera has glided to the weapon screen, the weapon model is in the middle of the
/// picture and no part of the menu soldier is in it.
void ExpectTheWeaponAloneInView(MatchRun& run) {
    // The ASSERT lines leave only this helper when they fail; the calling test is marked as failed
    // but runs on.
    engine::DeviceScope scope(run.driver.Current());
    engine::SceneObject* cameraObject = engine::FindWithTag("MainCamera");
    ASSERT_TRUE(cameraObject);
    const engine::Camera& camera = *cameraObject->GetComponent<engine::Camera>();
    const engine::Frustum view = camera.GetFrustum();
    engine::SceneObject* soldier = engine::FindObject("MenuCharacter");
    ASSERT_TRUE(soldier);
    // Each piece is tested by its bounds, so even a box that reaches into the view without a
    // visible pixel fails.
    for (engine::Renderer* piece : soldier->GetComponentsInChildren<engine::Renderer>())
        EXPECT_FALSE(view.Intersects(piece->GetBounds())) << piece->Object().Name() << " is in the picture";
    engine::SceneObject* model = frontend::MainMenuManager::Instance.Get()->gunSelectScript->currentGun.Get();
    ASSERT_TRUE(model);
    // Viewport coordinates put the middle of the picture at 0.5, so the model may stand from 0.4
    // to 0.6 across and from 0.35 to 0.65 in height. A point behind the camera can project to the
    // middle as well, which is why z must be positive.
    const engine::Vector3 at = camera.WorldToViewportPoint(model->GetTransform().Position());
    EXPECT_NEAR(at.x, 0.5f, 0.1f);
    EXPECT_NEAR(at.y, 0.5f, 0.15f);
    EXPECT_GT(at.z, 0);
}

TEST(MenuWeapons, AWeaponBoughtAndEquippedOnTheWeaponScreenIsHeldInTheNextMatch) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-weapons";
    // The folder name is the same on every run, so an earlier run's purchases would still be
    // there. It is emptied before MatchRun opens it; a folder that does not exist is no error.
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    SkipFirstRunTour(run.driver);
    {
        engine::DeviceScope scope(run.driver.Current());
        OpenMenu(run.driver.Current());
    }
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "WeaponsButton"); }, 30)) << "the dashboard shows";
    {
        engine::DeviceScope scope(run.driver.Current());
        Progress(run).SetLevel(3);
        // 1000 short of the 6000 the weapon costs, so that the first purchase is refused.
        Progress(run).SetCash(5000);
        match::DataManager::Instance.Get()->gameStartData.SetRoundTime(2);
    }
    run.Run("tap WeaponsButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "NextGun"); }, 10)) << "the weapon screen";
    EXPECT_TRUE(run.Shows("P26"));
    EXPECT_TRUE(run.Shows("EQUIPPED"));
    // The camera is still gliding when NextGun becomes pressable; measured at once, the view would
    // be one from along the way.
    run.Run("wait 2");
    ExpectTheWeaponAloneInView(run);
    // The third weapon after P26 is the one wanted, so this count depends on the order of the
    // shop's list.
    for (int i = 0; i < 3; ++i) run.Run("tap NextGun");
    // The screen shows the name with a space, while the saved data and the purchase panel use
    // "KrissVector".
    ASSERT_TRUE(run.Shows("Kriss Vector"));
    EXPECT_TRUE(run.Shows(" 6000"));

    // Too little cash: the popup, and nothing paid.
    run.Run("tap BuyButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "NotEnoughCashPopupClose"); }, 2)) << "the cash popup";
    EXPECT_EQ(Progress(run).Cash(), 5000);
    run.Run("tap NotEnoughCashPopupClose");

    {
        engine::DeviceScope scope(run.driver.Current());
        Progress(run).SetCash(7000);
    }
    run.Run("tap BuyButton");
    // 7000 less the price of 6000.
    EXPECT_EQ(Progress(run).Cash(), 1000);
    EXPECT_TRUE(Progress(run).Unlockgun.Contains("KrissVector"));
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "OkButton"); }, 5)) << "the purchase panel";
    EXPECT_TRUE(run.Shows("KrissVector"));
    run.Run("tap OkButton");
    // Buying only unlocks the weapon; it takes this separate tap to make it the equipped one.
    run.Run("tap EquipButton");
    EXPECT_EQ(Progress(run).equipedPrimaryGunName, "KrissVector");
    EXPECT_TRUE(run.Shows("EQUIPPED"));

    run.Run("tap BackButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "BattleButton"); }, 5)) << "back on the dashboard";
    run.Run("tap BattleButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "OfflineButton"); }, 10)) << "the mission screen";
    run.Run("wait 1");
    run.Run("tap OfflineButton");
    // Local() stays null until the match has a local player, so this waits for the match itself
    // and not for a screen.
    ASSERT_TRUE(run.RunUntil([&] { return !run.Local().is_null(); }, 30)) << "no match";
    run.Run("wait 8");
    // Read from the running match and not from the menu's data, which shows that the choice was
    // carried over.
    EXPECT_EQ(run.Local()["weapon"], "KrissVector");
}

TEST(MenuWeapons, AWeaponRentedOnTheWeaponScreenCountsDownAndIsTakenBackOnTime) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-weapon-rent";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    SkipFirstRunTour(run.driver);
    {
        engine::DeviceScope scope(run.driver.Current());
        OpenMenu(run.driver.Current());
    }
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "WeaponsButton"); }, 30)) << "the dashboard shows";
    {
        engine::DeviceScope scope(run.driver.Current());
        // Exactly the price of the rent, so the cash must come out at 0 below.
        Progress(run).SetCash(600);
    }
    run.Run("tap WeaponsButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "NextGun"); }, 10)) << "the weapon screen";
    for (int i = 0; i < 3; ++i) run.Run("tap NextGun");
    ASSERT_TRUE(run.Shows("Kriss Vector"));
    run.Run("tap RentButton");
    run.Run("wait 2");
    EXPECT_EQ(Progress(run).Cash(), 0);
    EXPECT_TRUE(Progress(run).RentgunsList.Contains("KrissVector"));
    // Unlike a purchase, a rent equips the weapon at once, with no tap on EquipButton.
    EXPECT_EQ(Progress(run).equipedPrimaryGunName, "KrissVector");
    EXPECT_TRUE(run.Shows("EQUIPPED"));
    // Ten minutes less the two seconds waited gives 09:58; 09:57 allows for the part of a second
    // that the taps and frames add.
    EXPECT_TRUE(run.Shows("09:58") || run.Shows("09:57")) << "the countdown runs";

    {
        engine::DeviceScope scope(run.driver.Current());
        // About 598 seconds of the rent are left, so a skip of 600 passes its end. The wait that
        // follows gives the game frames in which to notice.
        run.driver.Current().Time().Skip(10 * 60);
    }
    run.Run("wait 2");
    EXPECT_FALSE(Progress(run).Unlockgun.Contains("KrissVector"));
    EXPECT_EQ(Progress(run).equipedPrimaryGunName, "P26");
    EXPECT_TRUE(run.Shows("P26")) << "the screen shows the weapon held again";
}

TEST(MenuWeapons, AnUpgradeShowsItsCountdownAndInstantDeliveryOpensTheResultPopup) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-upgrades";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    SkipFirstRunTour(run.driver);
    {
        engine::DeviceScope scope(run.driver.Current());
        OpenMenu(run.driver.Current());
    }
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "WeaponsButton"); }, 30)) << "the dashboard shows";
    {
        engine::DeviceScope scope(run.driver.Current());
        // Enough for two payments of 300: the upgrade leaves 400, and the instant delivery leaves
        // 100.
        Progress(run).SetGold(700);
    }
    run.Run("tap WeaponsButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "NextGun"); }, 10));
    run.Run("tap UpgradeButton");
    EXPECT_EQ(Progress(run).Gold(), 400);
    run.Run("wait 0.5");
    EXPECT_TRUE(run.Shows("04:59")) << "the five-minute step counts down";
    EXPECT_FALSE(run.Shows("UPGRADE"));
    ASSERT_TRUE(run.Shows("DELIVER NOW"));
    run.Run("tap InstantDelivery");
    EXPECT_EQ(Progress(run).Gold(), 100) << "the price again";
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "UpgradePopupClose"); }, 3)) << "the result popup";
    // The stored level counts from zero: 0 here is the first step, which the popup shows as "1/3".
    EXPECT_EQ(Progress(run).upgradeLevel["P26"], 0);
    run.Run("wait 2.5");
    EXPECT_TRUE(run.Shows("1/3")) << "the level reached";
    run.Run("tap UpgradePopupClose");
    // The delivery has ended the countdown, which would otherwise still be near this figure.
    EXPECT_FALSE(run.Shows("04:59"));
    run.Run("tap BackButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "BattleButton"); }, 5)) << "back on the dashboard";
}

/// The models standing on the weapon screen's stand that the camera sees, by name.
std::vector<std::string> ModelsInView(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    std::vector<std::string> seen;
    engine::SceneObject* cameraObject = engine::FindWithTag("MainCamera");
    engine::Transform* stand = frontend::MainMenuManager::Instance.Get()->gunSelectScript->gunStand.Get();
    // Without a camera or a stand the list is empty, which fails the caller's comparison instead
    // of crashing. The menu manager and its weapon screen are not checked, so the menu must be
    // open.
    if (!cameraObject || !stand) return seen;
    const engine::Frustum view = cameraObject->GetComponent<engine::Camera>()->GetFrustum();
    for (int i = 0; i < stand->ChildCount(); ++i) {
        engine::SceneObject& model = stand->GetChild(i).Object();
        // A model that is switched off may still hang on the stand, and does not count as shown.
        if (!model.ActiveInHierarchy()) continue;
        for (engine::Renderer* piece : model.GetComponentsInChildren<engine::Renderer>())
            if (view.Intersects(piece->GetBounds())) {
                seen.push_back(model.Name());
                // One visible piece is enough; going on would list the same model once for each of
                // its pieces.
                break;
            }
    }
    return seen;
}

// The equipment tab shows each item on the stand, although the shop keeps no model of them, and a
// gun chosen afterwards stands there alone.
TEST(MenuWeapons, TheEquipmentTabShowsEachItemOnTheStandAndAGunAfterwardsStandsAlone) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-weapons-equipment";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    SkipFirstRunTour(run.driver);
    {
        engine::DeviceScope scope(run.driver.Current());
        OpenMenu(run.driver.Current());
    }
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "WeaponsButton"); }, 30)) << "the dashboard shows";
    run.Run("tap WeaponsButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "NextGun"); }, 10)) << "the weapon screen";
    run.Run("tap EquipmentTab");
    run.Run("wait 2");
    for (const char* item : {"Frag Grenade", "Remote C4", "Med kit"}) {
        ASSERT_TRUE(run.Shows(item));
        // Comparing the whole list also proves that no gun is left standing beside the item.
        EXPECT_EQ(ModelsInView(run), std::vector<std::string>{"EquipmentModel"}) << item;
        run.Run("tap NextGun");
        run.Run("wait 0.5");
    }
    run.Run("tap PrimaryTab");
    run.Run("wait 0.5");
    const std::vector<std::string> seen = ModelsInView(run);
    // This must stop the test on failure, as seen[0] is read next and an empty list has no such
    // element.
    ASSERT_EQ(seen.size(), 1u) << "one model on the stand";
    EXPECT_NE(seen[0], "EquipmentModel");
}

}  // namespace
}  // namespace play::menu_weapons_test
