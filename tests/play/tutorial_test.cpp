// The first-run tutorial match played from the menu with keys, mouse moves and taps only: the intro
// flight, aiming with auto-fire, the grenade, walking to the circles, taking the dead enemy's gun,
// the scripted shot, the last kill, the scoreboard's double-reward lesson, the name popup and the
// way back to the menu.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/device.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/virtual_controls.h"
#include "game/bots/tutorial.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/scoreboard_panel.h"
#include "game/weapons/weapon_manager.h"
#include "match_fixture.h"

namespace play {
namespace {

using engine::Vector3;

constexpr float kPixelsPerDegree = 15;  ///< a first guess of the mouse look; corrected as it goes

bots::TutorialManager* Manager() { return bots::TutorialManager::Instance.Get().Get(); }
bots::TutorialGamePlay* Tutorial() {
    bots::TutorialManager* manager = Manager();
    return manager ? manager->tutorialGamePlay.Get() : nullptr;
}
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }

class TutorialWalk : public ::testing::Test {
protected:
    TutorialWalk() {
        std::filesystem::remove_all(profile_);
        drive::Options options{.profile = profile_};
        if (const char* size = std::getenv("QM_PICTURES_SIZE"))
            std::sscanf(size, "%dx%d", &options.width, &options.height);
        run_ = std::make_unique<MatchRun>(options);
    }
    ~TutorialWalk() override { std::filesystem::remove_all(profile_); }

    MatchRun& Run() { return *run_; }
    engine::DeviceScope Scope() { return engine::DeviceScope(run_->driver.Current()); }

    int Step() {
        auto scope = Scope();
        bots::TutorialManager* manager = Manager();
        return manager ? manager->tutorialStepNumber : -1;
    }
    bool Panel(int index) {
        auto scope = Scope();
        bots::TutorialGamePlay* tutorial = Tutorial();
        return tutorial && tutorial->tutorialSteps[index]->Object().ActiveInHierarchy() &&
               tutorial->tutorialSteps[index]->alpha > 0.5f;
    }
    bool LoadingShown() {
        auto scope = Scope();
        frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get();
        return loading && loading->loadingPanel && loading->loadingPanel->Object().ActiveInHierarchy();
    }
    Vector3 EnemyAt(int index) {
        auto scope = Scope();
        return Tutorial()->targetPlayer[index]->GetTransform().Position();
    }
    bool EnemyAlive(int index) {
        auto scope = Scope();
        bots::TutorialGamePlay* tutorial = Tutorial();
        return tutorial && tutorial->targetPlayer[index] && tutorial->targetPlayer[index]->IsAlive();
    }
    Vector3 CircleAt(engine::Ref<engine::Renderer> bots::TutorialGamePlay::*circle) {
        auto scope = Scope();
        return (Tutorial()->*circle)->GetTransform().Position();
    }
    Vector3 PlayerAt() {
        auto scope = Scope();
        return Run().LocalHub()->GetTransform().Position();
    }
    static float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    std::string Weapon() {
        auto scope = Scope();
        player::PlayerManager* local = Run().LocalHub();
        return local && local->weaponManager && local->weaponManager->currentWeapon
                   ? local->weaponManager->currentWeapon->weaponName
                   : std::string();
    }

    /// The signed turn, in degrees, from the player's facing to `target` (positive to the right),
    /// and the distance on the ground.
    std::pair<float, float> Bearing(Vector3 target) {
        auto scope = Scope();
        const engine::Transform& me = Run().LocalHub()->GetTransform();
        const Vector3 forward = me.Forward();
        const Vector3 to = target - me.Position();
        const float turn = (std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z)) * 180 / 3.14159265f;
        const float wrapped = std::remainder(turn, 360.f);
        return {wrapped, std::hypot(to.x, to.z)};
    }

    /// Turns the player to face `target` with mouse moves, learning the mouse's rate on the way.
    void Face(Vector3 target) {
        for (int i = 0; i < 12; ++i) {
            const float before = Bearing(target).first;
            if (std::abs(before) < 1.2f) return;
            Run().Run("look " + std::to_string(static_cast<int>(before * pixelsPerDegree_)) + " 0");
            Run().Run("wait 0.5");
            const float after = Bearing(target).first;
            const float turned = before - after;
            if (std::abs(turned) > 0.5f) pixelsPerDegree_ = std::clamp(pixelsPerDegree_ * before / turned, 2.f, 60.f);
        }
    }

    /// Walks with W towards `target`, facing it before every stride, until `arrived` holds.
    template <class F>
    bool WalkTo(Vector3 target, F arrived) {
        for (int i = 0; i < 40 && !arrived(); ++i) {
            Face(target);
            const float distance = Bearing(target).second;
            Run().Run("key W " + std::to_string(std::clamp(distance / 8, 0.1f, 0.6f)));
            Run().Run("wait 0.05");
        }
        return arrived();
    }

    /// With QM_PICTURES set to a folder, a picture of the screen there (for looking at the scene).
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("QM_PICTURES"))
            Run().Run("shot " + (std::filesystem::path(folder) / (name + ".png")).string());
    }

    const std::filesystem::path profile_ = std::filesystem::temp_directory_path() / "qm-tutorial-walk";
    std::unique_ptr<MatchRun> run_;
    float pixelsPerDegree_ = kPixelsPerDegree;
};

TEST_F(TutorialWalk, ANewPlayerPlaysTheTutorialFromTheMenuToTheMenu) {
    MatchRun& run = Run();
    ASSERT_TRUE(run.driver.Run("until \"Choose your language\" 15").ok);
    run.Run("tap English");
    run.Run("tap OK");
    // A new player's first screen offers only the training match.
    ASSERT_TRUE(run.driver.Run("until TutorialBattleButton 40").ok);
    run.Run("wait 2");
    int victories = 0, gamesPlayed = 0;
    {
        auto scope = Scope();
        const foundation::GameData& data = foundation::DataManager::Instance.Get()->Gamedata();
        victories = data.Victories();
        gamesPlayed = data.GamesPlayed();
    }
    run.Run("tap TutorialBattleButton");
    ASSERT_TRUE(run.driver.Run("until TutorialScene 20").ok);
    {
        auto scope = Scope();
        EXPECT_EQ(run.driver.Current().Prefs().GetInt("firstTime", 0), 1) << "the menu marks the tutorial opened";
    }

    // The intro: the figure stands in for the hidden player while the camera flies in.
    ASSERT_TRUE(run.RunUntil(
        [&] {
            auto scope = Scope();
            bots::TutorialGamePlay* tutorial = Tutorial();
            return tutorial && tutorial->cinematicCamera && !LoadingShown();
        },
        10))
        << "the intro flight shows";
    run.Run("wait 1.5");
    Picture("tutorial-intro");
    {
        auto scope = Scope();
        EXPECT_FALSE(run.LocalHub() && run.LocalHub()->Object().ActiveSelf()) << "the player waits hidden";
        EXPECT_EQ(Tutorial()->targetPlayer.size(), 4u);
    }
    ASSERT_TRUE(run.RunUntil([&] { return Step() == 1 && !LoadingShown(); }, 20)) << "the first lesson";
    run.Run("wait 0.6");
    EXPECT_TRUE(Panel(0));
    EXPECT_TRUE(run.Shows("Drag the right side of the screen or move the mouse to aim at the enemy"));
    Picture("tutorial-aim");
    {
        auto scope = Scope();
        EXPECT_FALSE(Tutorial()->cinematicCamera) << "the intro camera is gone";
        EXPECT_FALSE(Hub()->inGamePlayui->Object().ActiveSelf()) << "the match HUD stays off";
        EXPECT_FALSE(Tutorial()->movementJoystick->Object().ActiveSelf()) << "no walking before the lesson";
    }
    EXPECT_EQ(Weapon(), "HK45");
    const Vector3 start = PlayerAt();
    run.Run("key W 0.5");
    EXPECT_LT(Distance(PlayerAt(), start), 0.05f) << "W does nothing while the stick is hidden";

    // Aim at enemy 1: auto-fire kills him.
    Face(EnemyAt(0));
    ASSERT_TRUE(run.RunUntil([&] { return Step() >= 2; }, 5)) << "aiming at enemy 1 runs step 2";
    run.Run("wait 0.5");
    Picture("tutorial-auto-fire");
    ASSERT_TRUE(run.RunUntil([&] { return !EnemyAlive(0); }, 15)) << "auto-fire kills enemy 1";
    run.Run("wait 0.6");
    EXPECT_EQ(Step(), 3);
    EXPECT_TRUE(Panel(2));

    // Find enemy 2 and throw a grenade at him.
    Face(EnemyAt(1));
    ASSERT_TRUE(run.RunUntil([&] { return Step() >= 4; }, 5)) << "aiming at enemy 2 runs step 4";
    run.Run("wait 0.6");
    EXPECT_TRUE(Panel(3));
    ASSERT_TRUE(run.Shows("GRENADE [G]"));
    Picture("tutorial-grenade");
    run.Run("key G");
    ASSERT_TRUE(run.RunUntil([&] { return !EnemyAlive(1); }, 8)) << "the grenade kills enemy 2";
    run.Run("wait 0.6");
    EXPECT_EQ(Step(), 5);
    EXPECT_FALSE(run.Shows("GRENADE [G]")) << "the grenade lesson is over";
    Picture("tutorial-move");

    // Walk: the first steps run step 6, the first circle opens the pickup menu.
    ASSERT_TRUE(WalkTo(CircleAt(&bots::TutorialGamePlay::circle1), [&] { return Step() >= 7; })) << "zones 6 and 7";
    run.Run("wait 0.6");
    EXPECT_TRUE(Panel(6));
    Picture("tutorial-pickup");
    {
        const float facing = Bearing(EnemyAt(3)).first;
        run.Run("look 300 0");
        run.Run("wait 0.5");
        EXPECT_NEAR(Bearing(EnemyAt(3)).first, facing, 0.5f) << "the look pad's input is off while the menu is open";
    }
    run.Run("key E");
    ASSERT_TRUE(run.RunUntil([&] { return Weapon() == "AKM"; }, 5)) << "the enemy's gun is taken";

    // The three waypoints lead to the last two enemies; the third starts the scripted shot.
    ASSERT_TRUE(WalkTo(CircleAt(&bots::TutorialGamePlay::circle2), [&] { return Panel(8); })) << "the second waypoint";
    run.Run("wait 0.5");
    Picture("tutorial-waypoint");
    ASSERT_TRUE(WalkTo(CircleAt(&bots::TutorialGamePlay::circle3), [&] { return Panel(9); })) << "the third waypoint";
    ASSERT_TRUE(WalkTo(CircleAt(&bots::TutorialGamePlay::circle4), [&] { return !EnemyAlive(2); }))
        << "the last circle starts the scripted shot";
    run.Run("wait 0.6");
    EXPECT_TRUE(Panel(10));
    Picture("tutorial-last-enemy");
    Face(EnemyAt(3));
    ASSERT_TRUE(run.RunUntil([&] { return !EnemyAlive(3); }, 15)) << "auto-fire kills the last enemy";

    // The end: the scoreboard with the double-reward lesson, then the name popup.
    ASSERT_TRUE(run.driver.Run("until Tutorial2xButton 10").ok);
    run.Run("wait 1");
    Picture("tutorial-end");
    EXPECT_FALSE(run.Shows("DOUBLE IT")) << "the scoreboard's own double-reward button waits behind the lesson";
    {
        auto scope = Scope();
        EXPECT_TRUE(Hub()->scoreboardPanel->IsGameVictory);
        EXPECT_FALSE(Tutorial()->Object().ActiveSelf()) << "the tutorial's screen went with it";
        const foundation::GameData& data = foundation::DataManager::Instance.Get()->Gamedata();
        EXPECT_EQ(data.Victories(), victories + 1);
        EXPECT_EQ(data.GamesPlayed(), gamesPlayed + 1);
    }
    run.Run("tap Tutorial2xButton");
    ASSERT_TRUE(run.driver.Run("until TutorialNextButton 5").ok);
    run.Run("wait 1");
    Picture("tutorial-next");
    run.Run("tap TutorialNextButton");
    ASSERT_TRUE(run.driver.Run("until NameOk 5").ok);
    run.Run("wait 1");
    Picture("tutorial-name");
    run.Run("tap NameOk");
    ASSERT_TRUE(run.RunUntil([&] { return run.State()["scene"] == "Mainmenu" && !LoadingShown(); }, 20))
        << "back in the menu";
    auto scope = Scope();
    engine::Preferences& prefs = run.driver.Current().Prefs();
    EXPECT_EQ(prefs.GetInt("firstTime", 0), 1);
    EXPECT_EQ(prefs.GetInt("Tutorial", 0), 0) << "the tutorial match writes no preference of its own";
    const foundation::GameData& data = foundation::DataManager::Instance.Get()->Gamedata();
    const foundation::WeaponUpgradeData* grenade =
        foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf("FragGrenade");
    ASSERT_TRUE(grenade);
    EXPECT_EQ(data.ammoCount["FragGrenade"], grenade->ammoParameters.defaultAmmo)
        << "the grenades of the lesson are given back";
}

}  // namespace
}  // namespace play
