// The kill feed in a match: banners and kill list lines for the local player's kills, an arrow
// from the side a hit came from, the death screen of a killed player and the red rim of low
// health; and the death screen and a banner at 4:3, 16:9 and 20:9 with nothing cut off.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/damage_hud.h"
#include "game/hud/in_game_events.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/in_game_respawn.h"
#include "game/hud/match_panels.h"
#include "game/hud/player_ui_manager.h"
#include "game/hud/weapon_indicators.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "match_fixture.h"

namespace hud_feed_test {

namespace {

using play::json;
using play::MatchRun;

// The scoreboard check walks the ids from 1 up to this one, so it relies on the bots holding the
// ids below the local player's.
constexpr int kMe = MatchRun::kLocalId;

// Tests the condition before each 0.1 s step, so one that already holds costs no match time. The
// limit is approximate, because 0.1 has no exact binary form: with a limit of 1, ten additions
// come to just under 1 and an eleventh step still runs.
template <class F>
bool RunUntil(MatchRun& run, F done, double limit) {
    for (double waited = 0; waited < limit; waited += 0.1) {
        if (done()) return true;
        run.Run("wait 0.1");
    }
    // One more look after the last step catches a condition which that step made true; with a
    // limit of 0 this is the only check.
    return done();
}

// "Ann Lee" gives "Ann". A name without a space comes back whole, because find then returns npos
// and substr takes everything.
std::string FirstWord(const std::string& name) { return name.substr(0, name.find(' ')); }

/// The visible widgets of the screen.
json Widgets(MatchRun& run) { return run.Run("ui")["widgets"]; }

// Compares whole texts, so "950" does not match "x 950". The widgets are fetched anew on each
// call, which lets RunUntil poll this while the match moves on.
bool Shows(MatchRun& run, const std::string& text) {
    for (const auto& w : Widgets(run))
        if (w["text"] == text) return true;
    return false;
}

// Each test gets a fresh match of its own, already past the opening freeze when its body starts.
class FeedTest : public ::testing::Test {
protected:
    // The options are a parameter so that a derived fixture can choose the screen size before the
    // run is built.
    explicit FeedTest(drive::Options options = {}) : run(std::move(options)) {}

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a match
        // that did not start.
        ASSERT_TRUE(run.Start("CanyonMaze", "DeathMatch"));
        run.StillBots();
        // The freeze has to be over before a test scripts kills and hits; the count goes above 0
        // when it passes.
        ASSERT_TRUE(RunUntil(
            run, [&] { return run.hud->freezePassed > 0; }, 20));
    }

    // Opens no device scope itself: callers hold one while they use the menu and its panels.
    frontend::MainMenuManager& Menu() { return *frontend::MainMenuManager::Instance.Get(); }

    /// The in-match HUD panel shows for the match.
    void ShowHud() {
        engine::DeviceScope scope(run.driver.Current());
        // Harmless where the HUD already shows itself at the round's start.
        if (!Menu().inGamePlayui->Object().ActiveSelf()) Menu().inGamePlayui->Object().SetActive(true);
    }
    /// The respawn panel (the death screen's object) shows while the local player is dead, and
    /// the in-match HUD hides.
    void ShowDeathScreen() {
        engine::DeviceScope scope(run.driver.Current());
        // Harmless where the respawn countdown already does so on death.
        Menu().inGamePlayui->Object().SetActive(false);
        if (!Menu().inGameRespawn->Object().ActiveSelf()) Menu().inGameRespawn->Object().SetActive(true);
    }
    // Gives the full name, while the HUD texts carry only its first word, so comparisons pass it
    // through FirstWord. It opens its own scope and is called both inside and outside another one.
    std::string Name(int id) {
        engine::DeviceScope scope(run.driver.Current());
        return run.Hub(id)->playerId->PlayerName();
    }

    MatchRun run;
};

TEST_F(FeedTest, AKillShowsItsBannersInTurn) {
    // The victim comes first and the killer second; the last argument makes it a head shot.
    ASSERT_TRUE(run.Kill(1, kMe, true));
    EXPECT_TRUE(RunUntil(
        run, [&] { return Shows(run, "FIRST BLOOD"); }, 1))
        << "the round's first kill";
    // The limit is longer than for the first banner because this one waits its turn behind it.
    EXPECT_TRUE(RunUntil(
        run, [&] { return Shows(run, "HEAD SHOT"); }, 4))
        << "then the head shot";
    // A different victim, so the test does not depend on bot 1 being alive again.
    ASSERT_TRUE(run.Kill(2, kMe));
    EXPECT_TRUE(RunUntil(
        run, [&] { return Shows(run, "DOUBLE KILL"); }, 6))
        << "the second kill of the life";
}

TEST_F(FeedTest, AKillShowsALineInTheHudsKillList) {
    ShowHud();
    {
        engine::DeviceScope scope(run.driver.Current());
        // The picture is looked up by the weapon's name; without one the test stops before the
        // kill.
        ASSERT_TRUE(hud::GunStatusShower::GetGunWhiteImage(run.Hub(kMe)->weaponManager->currentWeapon->weaponName));
    }
    ASSERT_TRUE(run.Kill(3, kMe));
    const std::string shooter = FirstWord(Name(kMe)), victim = FirstWord(Name(3));
    engine::DeviceScope scope(run.driver.Current());
    hud::DeadInformationPanel& list = *Menu().inGamePlayui->deadInformationPanel;
    // No time passes between the kill and this check, so the line must be in the list as soon as
    // Kill returns. The assertion also guards the index 0 used below.
    ASSERT_EQ(list.activeList.size(), 1u);
    EXPECT_EQ(list.activeList[0]->shooterPlayerNameText->text, shooter);
    EXPECT_EQ(list.activeList[0]->victimPlayerNameText->text, victim);
}

TEST_F(FeedTest, AHitFromTheRightShowsAnArrowOnTheRight) {
    weapons::DamageParameters hit;
    float centreX = 0, centreY = 0;
    {
        engine::DeviceScope scope(run.driver.Current());
        player::PlayerManager& me = *run.Hub(kMe);
        player::PlayerManager& bot = *run.Hub(4);
        const engine::Transform& t = me.GetTransform();
        // The bot must stand on the player's right before the hit, since its transform is handed
        // over as the source of the damage.
        bot.GetTransform().SetPosition(t.Position() + t.Right() * 6);
        hit.damage = 50;
        hit.detectedAccessoryNo = 1;
        hit.originalSource = &bot.GetTransform();
        me.Damage(hit);
        // The per-player UI hands every hit over; the test does too, and a hit handed over twice
        // only refreshes its arrow.
        me.playerUiManager->damageHud->DamageTaken(hit);
    }
    run.Run("wait 0.2");
    engine::DeviceScope scope(run.driver.Current());
    hud::DamageHUD& arrows = *run.Hub(kMe)->playerUiManager->damageHud;
    // Still one entry, although the same hit may have arrived twice; the arrow is kept per
    // attacker, not per hit.
    ASSERT_EQ(arrows.attackers.size(), 1u);
    const engine::Image& arrow = *arrows.attackers[0].image;
    const engine::Vector2 at = arrow.Rect().ScreenCenter();
    // Half of 1280x720, the size this test expects from the default options. The arrow's centre
    // must then lie beyond x = 740 and between y = 300 and y = 420.
    centreX = 1280 / 2.f;
    centreY = 720 / 2.f;
    EXPECT_GT(at.x, centreX + 100) << "the arrow sits right of the centre";
    EXPECT_LT(std::abs(at.y - centreY), 60) << "level with the centre";
    EXPECT_GT(arrow.color.a, 0.5f);
    EXPECT_TRUE(arrows.canvas->Enabled());
}

TEST_F(FeedTest, TheKilledPlayerSeesTheKillerAndTheScores) {
    ASSERT_TRUE(run.Kill(kMe, 5));
    ShowDeathScreen();
    run.Run("wait 0.6");
    const std::string killer = FirstWord(Name(5)), me = FirstWord(Name(kMe));
    EXPECT_TRUE(Shows(run, killer)) << "the killer's name";
    EXPECT_TRUE(Shows(run, me)) << "the victim's name";
    EXPECT_TRUE(Shows(run, "KILLED BY"));

    engine::DeviceScope scope(run.driver.Current());
    hud::InGameRespawn& death = *Menu().inGameRespawn;
    EXPECT_EQ(death.killerName->text, killer);
    EXPECT_EQ(death.victimName->text, me);
    const std::string weapon = run.Hub(5)->weaponManager->currentWeapon->weaponName;
    // A weapon without a white picture leaves nothing to compare, so the sprite is checked only
    // where one exists.
    if (hud::GunStatusShower::GetGunWhiteImage(weapon)) {
        EXPECT_TRUE(death.killedByWeapon->sprite) << "the killer's gun";
    }

    // One row a player, in score order: the killer leads.
    std::multiset<std::string> names;
    engine::Transform& rows = death.containerTransform->GetTransform();
    for (int i = 0; i < rows.ChildCount(); ++i) {
        engine::SceneObject& row = rows.GetChild(i).Object();
        // Inactive rows are passed over, so only rows in use count towards the players. The
        // multiset keeps repeated names, so a player listed twice shows up in the counts below.
        if (row.ActiveSelf()) names.insert(row.GetComponent<hud::ScoreboardPlayer>()->playerNameText->text);
    }
    // The bots and the local player.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(MatchRun::kBots + 1));
    for (int id = 1; id <= kMe; ++id) EXPECT_EQ(names.count(FirstWord(Name(id))), 1u) << "player " << id;
    // Player 5 made the only scripted kill, so the first child must be that player's row.
    EXPECT_EQ(rows.GetChild(0).Object().GetComponent<hud::ScoreboardPlayer>()->playerNameText->text, killer);
}

TEST_F(FeedTest, TheDeadPlayerRestocksForCash) {
    int medKits = 0;
    {
        engine::DeviceScope scope(run.driver.Current());
        foundation::GameData& data = foundation::DataManager::Instance.Get()->Gamedata();
        // Set before the death so that the screen opens on a known sum; the med kit count is read
        // instead of assumed, and the check below expects one more.
        data.SetCash(1000);
        medKits = data.MedKit();
    }
    ASSERT_TRUE(run.Kill(kMe, 5));
    ShowDeathScreen();
    run.Run("wait 0.6");
    EXPECT_TRUE(Shows(run, "1000")) << "the cash shown";
    run.Run("tap BuyMedKit");
    // Nothing waits between the tap and this check, unlike the cash, which is given 1.1 s to run
    // down from 1000 to 950.
    EXPECT_TRUE(Shows(run, "x " + std::to_string(medKits + 1))) << "the owned count at once";
    run.Run("wait 1.1");
    EXPECT_TRUE(Shows(run, "950")) << "the cash counts down to what is left";
    // The label could be right while the stored cash is not, so the saved progress is checked as
    // well.
    EXPECT_EQ(run.State()["progress"]["cash"], 950);
}

TEST_F(FeedTest, LowHealthShowsTheRedRim) {
    ShowHud();
    // Health is read again after each hit, so the loop needs no knowledge of how much a hit really
    // takes. The cap of 20 ends it if health never falls to 30.
    for (int i = 0; i < 20 && run.Health(kMe) > 30; ++i) run.Hit(kMe, 6, 120);
    run.Run("wait 1.5");
    ASSERT_GT(run.Health(kMe), 0);
    // The bound is ten points above the loop's, which leaves room for health to change during the
    // wait.
    ASSERT_LT(run.Health(kMe), 40);
    engine::DeviceScope scope(run.driver.Current());
    hud::BloodSplatEffectOnScreen& splat = *Menu().inGamePlayui->bloodSplatEffect;
    ASSERT_TRUE(splat.splatImage->sprite) << "the splat picture is loaded";
    EXPECT_TRUE(splat.splatImage->Enabled());
    EXPECT_GT(splat.splatImage->color.a, 0.3f) << "it stays while health is low";
}

// --- pictures ---------------------------------------------------------------------------------

/// Screens of three shapes.
class FeedPictureTest : public FeedTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // GetParam is static in GoogleTest, so it can be read here although the FeedTest base is built
    // before the parameter interface.
    FeedPictureTest() : FeedTest(drive::Options{.width = GetParam().first, .height = GetParam().second}) {}

    /// Every shown graphic under `root` lies on the screen.
    void ExpectOnScreen(engine::SceneObject& root, const std::string& what) {
        const float w = static_cast<float>(GetParam().first), h = static_cast<float>(GetParam().second);
        int shown = 0;
        for (engine::Graphic* g : root.GetComponentsInChildren<engine::Graphic>()) {
            if (!g->Enabled()) continue;
            // Counted before the full-screen test below, so a backdrop counts as something shown.
            ++shown;
            const engine::Rect r = g->Rect().ScreenBounds();
            if (r.width >= w - 1 && r.height >= h - 1) continue;  // full-screen layers
            // One pixel of rounding is allowed at each edge. On a 1024 wide screen a graphic may
            // end at 1025, but one at x = 6 that is 1020 wide ends at 1026 and fails.
            EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.width <= w + 1 && r.y + r.height <= h + 1)
                << what << ": " << g->Object().Name() << " at " << r.x << "," << r.y << " " << r.width << "x"
                << r.height;
        }
        EXPECT_GT(shown, 0) << what << " shows nothing";
    }
    /// The named children of `root` do not overlap one another.
    void ExpectApart(engine::SceneObject& root, const std::vector<std::string>& names) {
        std::vector<std::pair<std::string, engine::Rect>> boxes;
        // Looks at direct children only, by exact name.
        for (const std::string& name : names) {
            engine::Transform& t = root.GetTransform();
            for (int i = 0; i < t.ChildCount(); ++i)
                if (t.GetChild(i).Object().Name() == name)
                    boxes.emplace_back(name, engine::RectOf(t.GetChild(i).Object()).ScreenBounds());
        }
        // A name that was not found would leave fewer boxes to compare, so the count is checked
        // before the pairs.
        ASSERT_EQ(boxes.size(), names.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const engine::Rect &a = boxes[i].second, &b = boxes[j].second;
                // Two boxes are apart when one ends where the other begins, or earlier, on either
                // axis. Boxes spanning 0 to 100 and 100 to 200 only touch, which passes.
                const bool apart =
                    a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << boxes[i].first << " overlaps " << boxes[j].first;
            }
    }
    /// Writes a picture when a folder is named in QM_FEED_SHOTS.
    void Shot(const std::string& name) {
        // Without the variable no picture is written and the checks run just the same. The size in
        // the file name keeps the shapes from overwriting one another.
        const char* dir = std::getenv("QM_FEED_SHOTS");
        if (!dir) return;
        run.Run("shot " + std::string(dir) + "/" + name + "-" + std::to_string(GetParam().first) + "x" +
                std::to_string(GetParam().second) + ".png");
    }
};

// The three screens are reached in one match, in this order: the banner needs the round's first
// kill, and the hurt view needs the player still alive.
TEST_P(FeedPictureTest, TheBannerAndTheDeathScreenFitTheScreen) {
    ASSERT_TRUE(run.Kill(1, kMe, true));
    ASSERT_TRUE(RunUntil(
        run, [&] { return Shows(run, "FIRST BLOOD"); }, 1));
    run.Run("wait 0.6");
    {
        engine::DeviceScope scope(run.driver.Current());
        ExpectOnScreen(*hud::InGameEvents::Instance.Get()->inGamePlayEvents, "banner");
    }
    Shot("banner");

    // Hurt from the right down to low health: an arrow on the right and the red rim.
    ShowHud();
    {
        engine::DeviceScope scope(run.driver.Current());
        player::PlayerManager& me = *run.Hub(kMe);
        run.Hub(3)->GetTransform().SetPosition(me.GetTransform().Position() + me.GetTransform().Right() * 6);
    }
    // Each pass lowers health through the match and then reports the source to the arrows. The
    // scope opens after the hit and closes with the pass, before the next hit.
    for (int i = 0; i < 20 && run.Health(kMe) > 25; ++i) {
        run.Hit(kMe, 3, 120);
        engine::DeviceScope scope(run.driver.Current());
        hud::DamageHUD& arrows = *run.Hub(kMe)->playerUiManager->damageHud;
        weapons::DamageParameters hit;
        // Only the source is filled in; the health is taken by the hit above.
        hit.originalSource = &run.Hub(3)->GetTransform();
        arrows.DamageTaken(hit);  // as the per-player UI does; twice only refreshes the arrow
    }
    run.Run("wait 0.3");
    {
        engine::DeviceScope scope(run.driver.Current());
        ExpectOnScreen(run.Hub(kMe)->playerUiManager->Object(), "arrows");
    }
    Shot("hurt");

    ASSERT_TRUE(run.Kill(kMe, 2));
    ShowDeathScreen();
    run.Run("wait 3");
    {
        engine::DeviceScope scope(run.driver.Current());
        engine::SceneObject& screen = Menu().inGameRespawn->Object();
        ExpectOnScreen(screen, "death screen");
        // Five names make ten pairs, each of which must be apart.
        ExpectApart(screen, {"TopBar", "KilledBy", "Restock", "Scores", "DeadInformationPanel"});
    }
    Shot("death");
}

INSTANTIATE_TEST_SUITE_P(Shapes, FeedPictureTest,
                         ::testing::Values(std::make_pair(1024, 768), std::make_pair(1280, 720),
                                           std::make_pair(1600, 720)),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and they must be unique; 1024 and 768 give "1024x768".
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace

}  // namespace hud_feed_test
