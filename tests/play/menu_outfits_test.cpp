// The customise screen as a player meets it: opened from the dashboard, an item refused for want of
// diamonds, bought once however often the button is pressed, kept across a restart, a stale buy
// button after reopening, an item and a skin worn, and the outfit with its effects in the next
// match.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/economy/player_customization.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/data_manager.h"
#include "game/player/player_config.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"
#include "game/player/remote_values.h"
#include "match_fixture.h"
#include "menu_fixture.h"

namespace play::menu_outfits_test {
namespace {

bool Pressable(MatchRun& run, const std::string& name) {
    for (const json& w : run.Widgets())
        if (w["name"] == name) return w["pressable"].get<bool>();
    return false;
}

foundation::GameData& Progress(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    return foundation::DataManager::Instance.Get()->Gamedata();
}

void SetDiamonds(MatchRun& run, int diamonds) {
    engine::DeviceScope scope(run.driver.Current());
    Progress(run).SetDiamond(diamonds);
}

/// How many records of the item the progress holds, and whether the first is worn.
int Owned(MatchRun& run, int itemId) {
    const auto& items = Progress(run).UnlockedPlayerItems();
    return static_cast<int>(
        std::count(items.begin(), items.end(), foundation::PlayerItemData{static_cast<std::uint8_t>(itemId)}));
}
bool Worn(MatchRun& run, int itemId) {
    for (const auto& item : Progress(run).UnlockedPlayerItems())
        if (item.itemId == itemId) return item.isEquipped;
    return false;
}

economy::PlayerCustomization& Screen(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    return *frontend::MainMenuManager::Instance.Get()->playerCustomization;
}

void OpenDashboard(MatchRun& run) {
    SkipFirstRunTour(run.driver);
    {
        engine::DeviceScope scope(run.driver.Current());
        OpenMenu(run.driver.Current());
    }
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "CustomiseButton"); }, 30)) << "the dashboard shows";
}

void OpenCustomise(MatchRun& run) {
    run.Run("tap CustomiseButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "HeadTab"); }, 10)) << "the customise screen";
}

TEST(MenuOutfits, AnItemsEffectsGoWhenTheTabChanges) {
    MatchRun run;
    OpenDashboard(run);
    OpenCustomise(run);
    run.Run("tap BodyTab");
    run.Run("tap Item6");
    run.Run("wait 1");
    ASSERT_TRUE(run.Shows("25 % more armour")) << "the heavy armour's effects";

    // Another tab: the head's list, and nothing left of the armour's description under it.
    run.Run("tap HeadTab");
    run.Run("wait 1");
    EXPECT_FALSE(run.Shows("25 % more armour"));
    EXPECT_FALSE(run.Shows("10 % more health"));
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_FALSE(Screen(run).informationPanel->ActiveInHierarchy());
    }

    // An item of the new tab shows its own; back on the first tab, the panel stays shut.
    run.Run("tap Item16");
    run.Run("wait 1");
    EXPECT_TRUE(run.Shows("1 extra med kit")) << "the cap's effect";
    run.Run("tap HeadTab");
    run.Run("wait 1");
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_TRUE(Screen(run).informationPanel->ActiveInHierarchy()) << "the same tab again keeps it";
    }
    run.Run("tap BodyTab");
    run.Run("wait 1");
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_FALSE(Screen(run).informationPanel->ActiveInHierarchy());
    }
}

TEST(MenuOutfits, AnOutfitBoughtAndWornOnTheCustomiseScreenIsWornInTheNextMatch) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-outfits";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    OpenDashboard(run);
    SetDiamonds(run, 30);
    OpenCustomise(run);
    // A new player wears the starting outfit: the head tab, its row marked worn.
    EXPECT_TRUE(Pressable(run, "Item15"));
    EXPECT_TRUE(run.Shows("EQUIPPED"));

    // Heavy armour costs 40: the popup, and nothing paid or added.
    run.Run("tap BodyTab");
    run.Run("tap Item6");
    run.Run("wait 1");
    ASSERT_TRUE(Pressable(run, "BodyBuyButton"));
    EXPECT_TRUE(run.Shows("40"));
    EXPECT_TRUE(run.Shows("25 % more armour"));
    run.Run("tap BodyBuyButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "NotEnoughDiamondPopupClose"); }, 2)) << "the popup";
    EXPECT_EQ(Progress(run).Diamond(), 30);
    EXPECT_EQ(Owned(run, 6), 0);
    run.Run("tap NotEnoughDiamondPopupClose");

    // Bought with exactly its price; a second press, even one that reaches the screen behind the
    // button's back, pays nothing more.
    SetDiamonds(run, 40);
    run.Run("tap BodyBuyButton");
    {
        engine::DeviceScope scope(run.driver.Current());
        Screen(run).OnBodyBuyButtonClicked();
    }
    EXPECT_EQ(Progress(run).Diamond(), 0);
    EXPECT_EQ(Owned(run, 6), 1);
    EXPECT_FALSE(Worn(run, 6)) << "bought, not yet worn";
    EXPECT_TRUE(Pressable(run, "BodyEquipButton"));
    EXPECT_FALSE(Pressable(run, "BodyBuyButton"));

    // Straight after the purchase the phone dies without a save of its own: the item stays, paid once.
    run.Run("restart");
    OpenDashboard(run);
    EXPECT_EQ(Progress(run).Diamond(), 0);
    EXPECT_EQ(Owned(run, 6), 1);

    // The chest rig is left on show with its buy button; back on the screen the selection is the
    // worn outfit again, and a buy press then charges nothing.
    SetDiamonds(run, 100);
    OpenCustomise(run);
    run.Run("tap BodyTab");
    run.Run("tap Item7");
    EXPECT_TRUE(Pressable(run, "BodyBuyButton"));
    run.Run("tap BackButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "CustomiseButton"); }, 5)) << "back on the dashboard";
    OpenCustomise(run);
    run.Run("tap BodyTab");
    EXPECT_FALSE(Pressable(run, "BodyBuyButton")) << "the worn plate carrier is on show";
    {
        engine::DeviceScope scope(run.driver.Current());
        Screen(run).OnBodyBuyButtonClicked();
    }
    EXPECT_EQ(Progress(run).Diamond(), 100);
    EXPECT_EQ(Owned(run, 5), 1);

    // Wear the armour and buy and wear the second skin.
    run.Run("tap Item6");
    run.Run("tap BodyEquipButton");
    EXPECT_TRUE(Worn(run, 6));
    EXPECT_FALSE(Worn(run, 5));
    run.Run("tap Skin2");
    run.Run("tap SkinBuyButton");
    EXPECT_EQ(Progress(run).Diamond(), 90);
    run.Run("tap SkinEquipButton");
    EXPECT_EQ(Progress(run).EquippedTexture(), 2);
    run.Run("tap BackButton");

    {
        engine::DeviceScope scope(run.driver.Current());
        match::DataManager::Instance.Get()->gameStartData.SetRoundTime(2);
    }
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "BattleButton"); }, 5));
    run.Run("tap BattleButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "OfflineButton"); }, 10)) << "the mission screen";
    run.Run("wait 1");
    run.Run("tap OfflineButton");
    ASSERT_TRUE(run.RunUntil([&] { return !run.Local().is_null(); }, 30)) << "no match";
    run.Run("wait 3");
    engine::DeviceScope scope(run.driver.Current());
    player::PlayerConfig* local = nullptr;
    for (player::PlayerConfig* config : engine::FindObjectsOfType<player::PlayerConfig>())
        if (config->IsLocalPlayer() && !config->IsAI()) local = config;
    ASSERT_NE(local, nullptr);
    // The armour's ten per cent more health and a quarter more armour.
    const player::PlayerHealth& health = *local->player->playerHealth;
    EXPECT_FLOAT_EQ(health.maxHealth, player::RemoteValues::MaxHealth() * 1.1f);
    EXPECT_FLOAT_EQ(health.maxKevlarHealth, 125);
    EXPECT_TRUE(local->items.contains(6));
    EXPECT_FALSE(local->items.contains(5));
    EXPECT_EQ(local->currentlyEquippedTexture, 2);
    std::filesystem::remove_all(profile);
}

/// The limits of one match that the outfit's effects raise.
struct MatchLimits {
    int grenades, charges, medKits;
    bool operator==(const MatchLimits&) const = default;
};
void PrintTo(const MatchLimits& l, std::ostream* out) {
    *out << l.grenades << " grenades, " << l.charges << " charges, " << l.medKits << " med kits";
}

MatchLimits Limits(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    const frontend::MainMenuManager& menu = *frontend::MainMenuManager::Instance.Get();
    return {menu.fragGrenadeUsageLimit, menu.remoterUsageLimit,
            foundation::DataManager::Instance.Get()->medKitUsageLimit};
}

/// Into an offline match from the mission screen, once the local avatar has dressed.
MatchLimits PlayFromTheMissionScreen(MatchRun& run) {
    EXPECT_TRUE(run.RunUntil([&] { return Pressable(run, "OfflineButton"); }, 10)) << "the mission screen";
    run.Run("wait 1");
    run.Run("tap OfflineButton");
    EXPECT_TRUE(run.RunUntil([&] { return !run.Local().is_null(); }, 30)) << "no match";
    run.Run("wait 3");
    return Limits(run);
}

TEST(MenuOutfits, TheOutfitsExtraItemsRaiseEachMatchsLimitsOnce) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-outfit-limits";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    OpenDashboard(run);
    {
        engine::DeviceScope scope(run.driver.Current());
        // The chest rig, the patrol cap and the cargo trousers: one grenade, one med kit and one
        // charge more.
        std::vector<foundation::PlayerItemData>& items = Progress(run).UnlockedPlayerItems();
        for (foundation::PlayerItemData& item : items) item.isEquipped = false;
        for (std::uint8_t id : {7, 16, 26}) items.push_back({id, true});
        Progress(run).SavePlayerItemData();
        match::DataManager::Instance.Get()->gameStartData.SetRoundTime(2);
    }
    const MatchLimits base = Limits(run);
    const MatchLimits raised{base.grenades + 1, base.charges + 1, base.medKits + 1};
    run.Run("tap BattleButton");
    EXPECT_EQ(PlayFromTheMissionScreen(run), raised) << "the first match";

    // Out through the pause menu, back to the mission screen, and a second match from there.
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "Pause"); }, 30)) << "the HUD";
    run.Run("key Escape");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "LeaveMatch"); }, 3));
    run.Run("tap LeaveMatch");
    if (run.RunUntil([&] { return Pressable(run, "ConfirmLeave"); }, 1)) run.Run("tap ConfirmLeave");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "OfflineButton") || Pressable(run, "BattleButton"); }, 20))
        << "back in the menu";
    if (!Pressable(run, "OfflineButton")) run.Run("tap BattleButton");
    EXPECT_EQ(PlayFromTheMissionScreen(run), raised) << "the second match: raised once again, not twice";

    // A match that follows straight on from another, with no menu between (a quick-play room
    // change does that).
    run.Run("match DesertMaze DeathMatch");
    ASSERT_TRUE(run.RunUntil([&] { return run.State()["scene"] == "DesertMaze" && !run.Local().is_null(); }, 30));
    run.Run("wait 3");
    EXPECT_EQ(Limits(run), raised) << "the third match";
    std::filesystem::remove_all(profile);
}

}  // namespace
}  // namespace play::menu_outfits_test
