// The HUD's controls in a match: the ammunition count beside the gun follows firing and
// reloading, the consumable slider opens, a grenade thrown with G beyond the round's allowance
// is refused exactly as the slider's button is, the med kit heals once a life, the remote bomb
// hands over to the next gun once its charge is laid, and the dropped-gun prompt's pro-pack hint
// leaves nothing for E to take.
//
// Until the HUD shows itself at a match's start, the fixture switches its panel on, and each
// scenario runs the item refresh that every show of the HUD runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/crosshair.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/player_ui_manager.h"
#include "game/hud/weapon_indicators.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/scripts/remoter.h"
#include "game/weapons/weapon_selector.h"
#include "match_fixture.h"

namespace hud_controls_test {

namespace {

// Every test gets a fresh match, as gtest builds the fixture anew for each. Menu, Hud and Gun
// reach into the current device without opening a DeviceScope, so the caller must hold one; the
// helpers that return plain values, such as AmmoText and Stock, open their own and can be called
// between commands.
class HudControls : public ::testing::Test {
protected:
    play::MatchRun run;

    engine::Device& Device() { return run.driver.Current(); }
    frontend::MainMenuManager& Menu() { return *frontend::MainMenuManager::Instance.Get().Get(); }
    hud::InGamePlayUi& Hud() { return *Menu().inGamePlayui.Get(); }

    /// A match with still bots, past the freeze time and the spawn shield, items refreshed.
    void Open(int grenadeLimit = 0) {
        ASSERT_TRUE(run.Start("WarehouseMaze", "DeathMatch"));
        run.StillBots();
        run.Run("wait 7");
        engine::DeviceScope scope(Device());
        Hud().CanvasResolutionsSet();
        Menu().FetchRemoteValues();
        // The override comes after the fetch, so that a fetched limit cannot replace it, and
        // before the refresh, so that the slider is filled with it in force. With the default of 0
        // the limit stays as it is.
        if (grenadeLimit > 0) Menu().fragGrenadeUsageLimit = grenadeLimit;
        Menu().ResetUsageLimits();
        Hud().SetNonLauncherIconsAndCounts();
    }

    // Null while the player, the weapon manager or the gun is missing, which can happen between
    // two guns, so callers check it where a switch may be under way.
    weapons::WeaponCommonProperties* Gun() {
        player::PlayerManager* hub = run.LocalHub();
        weapons::WeaponManager* manager = hub ? hub->weaponManager.Get() : nullptr;
        return manager ? manager->currentWeapon.Get() : nullptr;
    }
    std::string AmmoText() {
        engine::DeviceScope scope(Device());
        return Hud().gunStatus->currentGunAmmoText->text;
    }
    // What the HUD should read, built from the gun itself and not from the HUD: a current count of
    // 12 and a total of 36 give "12/36". Without a gun it is empty, which the first test rules out
    // before comparing.
    std::string Expected() {
        engine::DeviceScope scope(Device());
        weapons::WeaponCommonProperties* gun = Gun();
        return gun ? std::to_string(gun->CurrentAmmo()) + "/" + std::to_string(gun->TotalAmmo()) : "";
    }
    /// Grenades that left the hand this round (each throw is counted as it is released).
    int Thrown() {
        engine::DeviceScope scope(Device());
        return Menu().fragGrenadeTotalUsageCount;
    }
    // The owned grenades, which last beyond the round, as opposed to the round's own count in
    // Thrown. One throw moves both: Thrown goes up by one and this goes down by one.
    int Stock() {
        engine::DeviceScope scope(Device());
        return frontend::MainMenuManager::OwnedAmmoOf("FragGrenade");
    }
    bool FragItemShown() {
        engine::DeviceScope scope(Device());
        // The count's parent is the whole item. Being active differs from being on the screen: the
        // item can be active while the closed slider keeps it beyond the edge.
        return Hud().fragGranadeText->Object().Parent()->ActiveInHierarchy();
    }
    bool Visible(const std::string& widget) {
        engine::DeviceScope scope(Device());
        return engine::EventSystem::Current().FindWidget(widget) != nullptr;
    }
};

TEST_F(HudControls, TheAmmunitionCountFollowsFiringAndReloading) {
    Open();
    const std::string full = Expected();
    ASSERT_FALSE(full.empty()) << "a gun in hand";
    EXPECT_EQ(AmmoText(), full) << "shown as soon as the gun is in hand";
    run.Hold({"MouseLeft"}, 0.4f);
    // Guards the next check, which would also hold if no shot had been fired and both sides had
    // stood still.
    EXPECT_NE(AmmoText(), full);
    EXPECT_EQ(AmmoText(), Expected()) << "each shot counts down";
    run.Run("key R");
    run.Run("wait 4");
    EXPECT_EQ(AmmoText(), Expected()) << "the reload fills the magazine from the reserve";
    engine::DeviceScope scope(Device());
    // Matching texts alone would pass without any reload, so the magazine itself must be full
    // again.
    EXPECT_EQ(Gun()->CurrentAmmo(), Gun()->ClipSize());
}

TEST_F(HudControls, TheConsumableSliderOpensWithTheRoundsCounts) {
    Open();
    {
        engine::DeviceScope scope(Device());
        const engine::Rect item = engine::RectOf(*Hud().fragGranadeText->Object().Parent()).ScreenBounds();
        EXPECT_GE(item.x, 1280) << "closed, the items are off the screen";
    }
    run.Run("tap Arrow");
    // Gives the slide time to end before the flag, the counts and the widgets are read.
    run.Run("wait 0.7");
    {
        engine::DeviceScope scope(Device());
        EXPECT_TRUE(Hud()._explosive);
        EXPECT_EQ(Hud().fragGranadeText->text, "3") << "the three owned grenades, under the round's five";
        EXPECT_EQ(Hud().pulsepistolText->text, "2");
    }
    EXPECT_TRUE(Visible("FragGrenade"));
    EXPECT_TRUE(Visible("PulsePistol"));
    // The same tab closes the slider again.
    run.Run("tap Arrow");
    run.Run("wait 0.7");
    engine::DeviceScope scope(Device());
    EXPECT_FALSE(Hud()._explosive);
}

// Stands outside the fixture because each shape needs a match run with its own screen size. The
// HUD refresh of the fixture is not run here, so the slider is measured where the match's start
// leaves it.
TEST(HudControlsShapes, TheClosedSliderLeavesOnlyItsTabOnScreenAtEveryShape) {
    // The shapes are 4:3, 16:9 and 20:9, from the narrowest to the widest.
    for (auto [width, height] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1600, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        play::MatchRun run(drive::Options{.width = width, .height = height});
        ASSERT_TRUE(run.Start("WarehouseMaze", "DeathMatch"));
        run.StillBots();
        run.Run("wait 7");
        engine::DeviceScope scope(run.driver.Current());
        hud::InGamePlayUi& hud = *frontend::MainMenuManager::Instance.Get()->inGamePlayui.Get();
        ASSERT_FALSE(hud._explosive);
        const engine::Rect slider = engine::RectOf(*hud.explosiveMenu).ScreenBounds();
        // The panel may reach at most 8 pixels into the view, while its tab must begin more than
        // 30 pixels from the edge. At a width of 1280 that puts the panel's left side at 1272 or
        // beyond and the tab's left side before 1250.
        EXPECT_GE(slider.x, width - 8.f) << "the items are off the screen";
        engine::Transform* arrow = hud.explosiveMenu->GetTransform().Find("Arrow");
        ASSERT_TRUE(arrow);
        const engine::Rect tab = engine::RectOf(arrow->Object()).ScreenBounds();
        EXPECT_LT(tab.x, width - 30.f) << "the tab shows";
    }
}

TEST_F(HudControls, AGrenadeByKeyBeyondTheLimitIsRefusedLikeTheButton) {
    Open(2);
    const int stock = Stock();
    // With at least three owned and a limit of two, the third throw can be refused only by the
    // limit and not for want of grenades. From a stock of 3 the two throws leave 1, and the
    // refused one must leave that 1 untouched.
    ASSERT_GE(stock, 3);
    run.Run("key G");
    // A throw counts when the grenade leaves the hand, so the wind-up has to pass before Thrown is
    // read.
    run.Run("wait 2.5");
    EXPECT_EQ(Thrown(), 1) << "G throws while the item shows";
    run.Run("tap Arrow");
    run.Run("wait 0.7");
    run.Run("tap FragGrenade");
    run.Run("wait 2.5");
    EXPECT_EQ(Thrown(), 2) << "so does its button";
    EXPECT_EQ(Stock(), stock - 2);
    EXPECT_FALSE(FragItemShown()) << "the round's two are used";
    run.Run("key G");
    run.Run("wait 2.5");
    EXPECT_EQ(Thrown(), 2) << "G is refused beyond the limit";
    // Sent through the driver itself, so that the failure can be read from the reply.
    drive::Reply tap = run.driver.Run("tap FragGrenade");
    EXPECT_FALSE(tap.ok) << "and the button is gone";
    EXPECT_EQ(Stock(), stock - 2);
    engine::DeviceScope scope(Device());
    // A refused throw that had still begun the switch would show another weapon here, or none.
    EXPECT_EQ(Gun()->weaponName, "P26") << "the gun in hand stays";
}

TEST_F(HudControls, AMedKitHealsBelowTheThresholdOnceALife) {
    Open();
    run.Hit(play::MatchRun::kLocalId, -1, 20);
    const float hurt = run.Health(play::MatchRun::kLocalId);
    // The refusal below means something only above the threshold; a deeper wound would make
    // healing correct.
    ASSERT_GT(hurt, 75) << "a light wound first";
    run.Run("key H");
    EXPECT_FLOAT_EQ(run.Health(play::MatchRun::kLocalId), hurt) << "not below 75 %";
    while (run.Health(play::MatchRun::kLocalId) >= 40) run.Hit(play::MatchRun::kLocalId, -1, 20);
    // The loop stops under 40, so the healed value stays under 90 and the cap of 100 plays no
    // part. If each hit takes its full 20 from 80, health goes 60, 40, 20, and the kit brings it
    // to 70.
    const float low = run.Health(play::MatchRun::kLocalId);
    run.Run("key H");
    EXPECT_FLOAT_EQ(run.Health(play::MatchRun::kLocalId), std::min(100.f, low + 50)) << "half the maximum";
    // The button shrinks over time, so its scale is read only after a second.
    run.Run("wait 1");
    {
        engine::DeviceScope scope(Device());
        EXPECT_NEAR(Hud().addHealthButton->GetTransform().LocalScale().x, 0, 0.01f)
            << "the life's one med kit is used: the button shrinks away";
    }
    // Brings health well under the threshold again, from 70 to 10 in the example above, so that
    // only the once-a-life rule can refuse the second kit.
    run.Hit(play::MatchRun::kLocalId, -1, 60);
    const float again = run.Health(play::MatchRun::kLocalId);
    run.Run("key H");
    EXPECT_FLOAT_EQ(run.Health(play::MatchRun::kLocalId), again) << "a second one in the same life is refused";
}

TEST_F(HudControls, TheViewStaysInTheRoundsLastSixSeconds) {
    Open();
    auto mode = [&] {
        engine::DeviceScope scope(Device());
        return run.Controller()->CameraMode();
    };
    // Sets the seconds that the camera key is judged by, and first stops the match clock, which
    // would otherwise write its own value over them before the key is pressed.
    auto secondsLeft = [&](int seconds) {
        engine::DeviceScope scope(Device());
        if (run.hud) run.hud->remaining = -1;  // the clock stands still: nothing else writes the seconds
        run.Controller()->secondsRemainingInRound = seconds;
    };
    ASSERT_EQ(mode(), player::CameraMode::FPS);
    secondsLeft(6);
    run.Run("key V");
    EXPECT_EQ(mode(), player::CameraMode::FPS) << "6 s left: the button does nothing";
    // One second more is the other side of the boundary. This press also shows that the key works
    // at all, so the refusal at 6 was not a dead key.
    secondsLeft(7);
    run.Run("key V");
    EXPECT_EQ(mode(), player::CameraMode::ThirdPerson);
}

TEST_F(HudControls, OnlyTheLocalPlayerCarriesACrosshairAndIndicators) {
    Open();
    engine::DeviceScope scope(Device());
    // The bots' ids run from 1 to kBots. A missing bot ends the test, since the checks below would
    // otherwise have nothing to look at.
    for (int id = 1; id <= play::MatchRun::kBots; ++id) {
        player::PlayerManager* bot = run.Hub(id);
        ASSERT_TRUE(bot) << "no bot " << id;
        EXPECT_FALSE(bot->playerUiManager) << "bot " << id;
        EXPECT_EQ(bot->GetComponentInChildren<hud::CrosshairController>(true), nullptr)
            << "bot " << id << ": its shots would pulse a crosshair over the player's view";
        EXPECT_EQ(bot->GetComponentInChildren<hud::GunClipIndicator>(true), nullptr) << "bot " << id;
    }
    // The counterpart to the loop: without it the test would also pass if no player had a
    // crosshair.
    player::PlayerManager* local = run.LocalHub();
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->playerUiManager);
    EXPECT_NE(local->GetComponentInChildren<hud::CrosshairController>(true), nullptr);
    EXPECT_NE(local->GetComponentInChildren<hud::GunClipIndicator>(true), nullptr);
}

// The remote bomb taken from the consumable slider lays its charge by itself, inside the switch
// interval that brought it out; the HUD's switch to the next gun still comes, and the fire button
// then fires that gun and does nothing with the bomb.
TEST_F(HudControls, AfterLayingAChargeTheNextGunIsInHand) {
    Open();
    {
        engine::DeviceScope scope(Device());
        // Two charges are stocked so that one remains after the first is laid. With a single one,
        // the later check that fire lays no second would hold merely because none was left. The
        // refresh that follows brings the new stock to the slider.
        foundation::DataManager::Instance.Get()->Gamedata().ammoCount.AddOrUpdate("RemoteC4", 2);
        Hud().SetNonLauncherIconsAndCounts();
    }
    // Counts the charges active in the scene; an inactive one adds 0.
    auto charges = [&] {
        engine::DeviceScope scope(Device());
        int laid = 0;
        for (weapons::remotebomb* charge : engine::FindObjectsOfType<weapons::remotebomb>())
            laid += charge->Object().ActiveInHierarchy();
        return laid;
    };
    // Gives an empty name while no gun is in hand, so that the gap in a switch can be told from a
    // gun.
    auto inHand = [&] {
        engine::DeviceScope scope(Device());
        weapons::WeaponCommonProperties* gun = Gun();
        return gun ? gun->weaponName : std::string();
    };
    run.Run("tap Arrow");
    run.Run("wait 0.7");
    run.Run("tap RemoteC4");
    ASSERT_TRUE(run.RunUntil([&] { return inHand() == "RemoteC4"; }, 2)) << "the bomb comes out";
    ASSERT_TRUE(run.RunUntil([&] { return charges() == 1; }, 3)) << "and lays a charge by itself";
    // The name must be filled as well as different: during the switch it may be empty for a
    // moment, and that must not pass for the next gun.
    EXPECT_TRUE(run.RunUntil([&] { return !inHand().empty() && inHand() != "RemoteC4"; }, 5))
        << "the next gun comes out";
    run.Run("wait 1");
    int clip = 0;
    {
        engine::DeviceScope scope(Device());
        ASSERT_TRUE(Gun());
        // The count before firing, taken a second after the switch and compared at the end.
        clip = Gun()->CurrentAmmo();
    }
    run.Hold({"MouseLeft"}, 0.5f);
    run.Run("wait 2");
    // A count of 2 would mean a second charge was laid, and 0 that the first was set off.
    EXPECT_EQ(charges(), 1) << "fire neither lays a second charge nor sets one off";
    EXPECT_NE(inHand(), "RemoteC4");
    engine::DeviceScope scope(Device());
    // Without this, a fire button that did nothing at all would satisfy the two checks above.
    EXPECT_LT(Gun()->CurrentAmmo(), clip) << "fire shoots the gun in hand";
}

// A dropped gun offered with the pro pack, then another without it: the hint takes the take
// button's place, and E picks up nothing, least of all the gun offered before.
TEST_F(HudControls, UnderTheProPackHintEPicksNothingUp) {
    Open();
    int taken = 0;
    {
        engine::DeviceScope scope(Device());
        // The last argument chooses between the take button, when false, and the pro-pack hint,
        // when true. The callback counts how often the offer is taken up.
        Hud().WeaponPickupCollision(
            true, "Rival", "AKM", [&taken] { ++taken; }, false);
    }
    run.Run("wait 0.1");
    EXPECT_TRUE(Visible("Take")) << "with the pro pack the gun can be taken";
    {
        engine::DeviceScope scope(Device());
        // The first offer is withdrawn before the second is made, and neither call brings a
        // callback. Any count from here on can therefore come only from the first offer's callback
        // having been kept.
        Hud().WeaponPickupCollision(false, "", "", nullptr, false);
        Hud().WeaponPickupCollision(true, "Rival", "P26", nullptr, true);
    }
    run.Run("wait 0.1");
    EXPECT_TRUE(Visible("ProPackNeeded"));
    EXPECT_FALSE(Visible("Take")) << "nothing to press under the hint";
    // The key is pressed although the button is gone, because the key could still reach a stored
    // action without it.
    run.Run("key E");
    run.Run("wait 0.1");
    EXPECT_EQ(taken, 0) << "E took the gun offered before";
}

// Pictures of the controls for a look: QM_HUD_SHOTS names the folder.
TEST_F(HudControls, Pictures) {
    const char* folder = std::getenv("QM_HUD_SHOTS");
    if (!folder) GTEST_SKIP() << "set QM_HUD_SHOTS to a folder to take the pictures";
    for (auto [w, h] : {std::pair{1024, 768}, {1280, 720}, {1600, 720}}) {
        // Each shape plays its own match, since the fixture's run has its size already. Three
        // pictures for each of the three shapes make nine, named by state and size, such as
        // controls-open-1280x720.png.
        play::MatchRun shots(drive::Options{.width = w, .height = h});
        ASSERT_TRUE(shots.Start("WarehouseMaze", "DeathMatch"));
        shots.StillBots();
        shots.Run("wait 7");
        {
            engine::DeviceScope scope(shots.driver.Current());
            frontend::MainMenuManager& menu = *frontend::MainMenuManager::Instance.Get().Get();
            menu.inGamePlayui->CanvasResolutionsSet();
            menu.ResetUsageLimits();
            menu.inGamePlayui->SetNonLauncherIconsAndCounts();
        }
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        shots.Run(std::string("shot ") + folder + "/controls-" + size + ".png");
        shots.Run("tap Arrow");
        shots.Run("wait 0.7");
        {
            engine::DeviceScope scope(shots.driver.Current());
            hud::InGamePlayUi& play = *frontend::MainMenuManager::Instance.Get()->inGamePlayui.Get();
            play.WeaponPickupCollision(
                true, "Rival", "AKM", [] {}, false);
            // Switched on by hand so that the picture includes it without a remote bomb being
            // brought out.
            play.remoterFireButton->SetEnabled(true);
        }
        shots.Run("wait 0.1");
        shots.Run(std::string("shot ") + folder + "/controls-open-" + size + ".png");
        {
            engine::DeviceScope scope(shots.driver.Current());
            // Turns the standing offer straight into the hint, without withdrawing it first, for
            // the last picture.
            frontend::MainMenuManager::Instance.Get()->inGamePlayui->WeaponPickupCollision(true, "Rival", "AKM",
                                                                                           nullptr, true);
        }
        shots.Run("wait 0.1");
        shots.Run(std::string("shot ") + folder + "/controls-propack-" + size + ".png");
    }
}

}  // namespace

}  // namespace hud_controls_test
