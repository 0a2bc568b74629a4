// Whole offline rounds against bots: hits, deaths, kills, respawns, freeze time, each way a round
// ends, the winner and the next round; what the driver's state says of every player; and on a
// slow machine, a first round that starts only once the loading screen has gone, with a clock that
// keeps to the match's time through long frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/physics/collider.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/match/level/gate_controller.h"
#include "game/match/team_manager.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "match_fixture.h"

namespace round_test {

namespace {

using play::json;
using play::MatchRun;

constexpr int kBots = MatchRun::kBots;
/// The local player.
constexpr int kMe = MatchRun::kLocalId;

bool FreezePassed(MatchRun& run) { return run.hud && run.hud->freezePassed > 0; }

/// Two seconds into the scoreboard its next-round button is pressed; true once the next round has
/// begun, 1.5 s after.
bool StartNextRound(MatchRun& run) {
    run.Run("wait 2");
    {
        engine::DeviceScope scope(run.driver.Current());
        run.Controller()->RestartRoundAgain();
    }
    if (!run.RunUntil([&] { return run.hud->restarts > 0; }, 3)) return false;
    run.Run("wait 1.5");
    return true;
}

void ExpectEveryoneAliveAndShown(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    for (int id = 1; id <= kMe; ++id) {
        player::PlayerManager* p = run.Hub(id);
        ASSERT_TRUE(p) << id;
        EXPECT_TRUE(p->IsAlive()) << id;
        EXPECT_FALSE(p->isPlayerHidden) << id;
        EXPECT_EQ(p->playerMissionProgress.NoOfKills(), 0) << id;
    }
}

struct ModeCase {
    const char* mode;
    float damageFactor;  ///< of the mode's rules
    int team;            ///< every player's side: deathmatch puts all on side 1, hardcore on none
};
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.mode; }

class FreeForAll : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FreeForAll, ARoundAgainstBotsFromFreezeTimeToTheNextRound) {
    MatchRun run;
    ASSERT_TRUE(run.Start("WarehouseMaze", GetParam().mode, 1, kBots));
    run.StillBots();  // the round's rules are under test: only the test's hits count
    run.Run("wait 1.5");

    // The state reports every player: seven bots named from the table, then the local player.
    auto players = run.PlayersById();
    ASSERT_EQ(players.size(), 1u + kBots) << run.State().dump();
    std::set<std::vector<double>> spots;
    for (auto& [id, p] : players) {
        SCOPED_TRACE(p.dump());
        EXPECT_EQ(p["bot"], id != kMe);
        EXPECT_EQ(p["local"], id == kMe);
        EXPECT_EQ(p["team"], GetParam().team) << "everybody is on one side in a free-for-all";
        EXPECT_EQ(p["health"], 100.0);
        EXPECT_EQ(p["alive"], true);
        EXPECT_EQ(p["kills"], 0);
        EXPECT_EQ(p["deaths"], 0);
        spots.insert(p["position"].get<std::vector<double>>());
    }
    EXPECT_EQ(spots.size(), players.size()) << "nobody shares a spawn point";

    // Freeze time: it starts with the round, and nobody can be hurt until it has passed.
    ASSERT_TRUE(run.hud);
    EXPECT_EQ(run.hud->freezeStarts, 1);
    EXPECT_EQ(run.hud->roundStarts, 1);
    EXPECT_NEAR(run.hud->roundSeconds, 60, 0.5) << "the shortened round time";
    if (!FreezePassed(run)) {
        run.Hit(1, kMe, 200);
        EXPECT_EQ(run.Health(1), 100) << "shielded during freeze time";
    }
    ASSERT_TRUE(run.RunUntil([&] { return FreezePassed(run); }, 6));
    run.Run("wait 3.5");  // and the start shield

    // A body shot, then a head shot: the head hurts more; the mode scales both.
    const float before = run.Health(1);
    run.Hit(1, kMe, 100);
    const float body = before - run.Health(1);
    // A tenth of the raw damage, against a bot's 70 % of 200 health, in percent.
    EXPECT_NEAR(body, 10 * GetParam().damageFactor / 140 * 100, 0.01);
    const float beforeHead = run.Health(1);
    run.Hit(1, kMe, 100, true);
    EXPECT_GT(beforeHead - run.Health(1), body * 1.2f) << "a head shot hurts more";

    // The local player kills two bots, one with a head shot: deaths and kills are counted.
    // Bot 1 dies last, so that the wait below counts from its own death.
    ASSERT_TRUE(run.Kill(3, kMe));
    ASSERT_TRUE(run.Kill(1, kMe, true));
    const double died = run.State()["clock"].get<double>();
    players = run.PlayersById();
    EXPECT_EQ(players[1]["alive"], false);
    EXPECT_EQ(players[1]["deaths"], 1);
    EXPECT_EQ(players[3]["deaths"], 1);
    EXPECT_EQ(players[kMe]["kills"], 2);

    // The bot comes back by itself after 4 to 7 whole seconds, at full health.
    run.Run("wait " + std::to_string(3.8 - (run.State()["clock"].get<double>() - died)));
    EXPECT_FALSE(run.Alive(1)) << "not before 4 s";
    ASSERT_TRUE(run.RunUntil([&] { return run.Alive(1); }, 3.5)) << "by 7 s";
    EXPECT_EQ(run.Health(1), 100);

    // A bot kills the local player: the mode offers the HUD a respawn, which works after the
    // countdown, at a spawn point and at full health.
    ASSERT_TRUE(run.Kill(kMe, 2));
    EXPECT_EQ(run.hud->localDeaths, 1);
    EXPECT_TRUE(run.hud->respawnAllowed);
    players = run.PlayersById();
    EXPECT_EQ(players[kMe]["deaths"], 1);
    EXPECT_EQ(players[2]["kills"], 1);
    run.Run("wait 3");
    EXPECT_FALSE(run.Alive(kMe)) << "the local player waits for the HUD";
    {
        engine::DeviceScope scope(run.driver.Current());
        ASSERT_TRUE(run.hud->respawn);
        run.hud->respawn();
    }
    run.Run("wait 0.1");
    EXPECT_TRUE(run.Alive(kMe));
    EXPECT_EQ(run.Health(kMe), 100);

    // The round clock runs out: the round ends, and the local player, first on kills, won it.
    players = run.PlayersById();
    EXPECT_EQ(players[kMe]["kills"], 2);
    EXPECT_EQ(players[kMe]["health"], 100.0);
    ASSERT_TRUE(run.RunUntil([&] { return run.hud->roundEnds > 0; }, 60)) << "the round clock ends the round";
    EXPECT_EQ(run.hud->roundEnds, 1);
    ASSERT_EQ(run.hud->wins.size(), 1u);
    EXPECT_TRUE(run.hud->wins[0]) << "two kills against one for the best bot";

    // The scoreboard's next-round button: every avatar is alive and shown again, counts reset.
    ASSERT_TRUE(StartNextRound(run)) << "the next round begins";
    EXPECT_EQ(run.hud->restarts, 1);
    ExpectEveryoneAliveAndShown(run);
    EXPECT_EQ(run.hud->roundStarts, 2) << "its clock starts";
    EXPECT_EQ(run.hud->freezeStarts, 2);
    EXPECT_TRUE(run.driver.Current().Faults().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, FreeForAll,
                         ::testing::Values(ModeCase{"DeathMatch", 1, 1}, ModeCase{"HardcoreMode", 2, 0}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace

namespace {

int TeamOf(MatchRun& run, int id) {
    engine::DeviceScope scope(run.driver.Current());
    player::PlayerManager* p = run.Hub(id);
    return p && p->playerId ? p->playerId->TeamId() : -1;
}

TEST(TeamDeathMatch, TheRoundEndsWhenATeamsCardsRunOutAndTheNextStartsWithFullCards) {
    MatchRun run;
    ASSERT_TRUE(run.Start("WarehouseMaze", "TeamdeathMatch", 1, kBots));
    run.StillBots();  // the round's rules are under test: only the test's hits count
    run.Run("wait 1.5");

    // Two sides of four, as the state reports them.
    auto players = run.PlayersById();
    ASSERT_EQ(players.size(), 1u + kBots);
    std::map<int, int> sizes;
    for (auto& [id, p] : players) ++sizes[p["team"].get<int>()];
    EXPECT_EQ(sizes, (std::map<int, int>{{1, 4}, {2, 4}})) << run.State().dump();
    const int mine = TeamOf(run, kMe);
    std::vector<int> mates, enemies;
    for (int id = 1; id <= kBots; ++id) (TeamOf(run, id) == mine ? mates : enemies).push_back(id);
    ASSERT_EQ(enemies.size(), 4u);
    ASSERT_EQ(mates.size(), 3u);

    ASSERT_TRUE(run.RunUntil([&] { return FreezePassed(run); }, 7));
    run.Run("wait 3.5");
    run.Hit(mates[0], kMe, 200);
    EXPECT_EQ(run.Health(mates[0]), 100) << "no friendly fire";
    run.Hit(kMe, mates[0], 200);
    EXPECT_EQ(run.Health(kMe), 100);

    // Fifteen enemy deaths use up their side's cards, well before the round clock.
    auto cards = [&](int team) {
        engine::DeviceScope scope(run.driver.Current());
        match::TeamManager* teams = match::TeamManager::Instance.Get().Get();
        match::Team* t = teams ? teams->GetTeam(team) : nullptr;
        return t ? t->TeamCards() : -1;
    };
    const int theirs = mine == 1 ? 2 : 1;
    EXPECT_EQ(cards(theirs), 15);
    int kills = 0;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            if (run.hud->roundEnds > 0) return true;
            for (int id : enemies)
                if (run.hud->roundEnds == 0 && run.Alive(id) && run.Kill(id, kMe)) ++kills;
            return run.hud->roundEnds > 0;
        },
        45));
    EXPECT_EQ(kills, 15);
    EXPECT_EQ(cards(theirs), 0);
    EXPECT_GT(run.hud->remaining, 0) << "ended by the cards, not the clock";
    ASSERT_EQ(run.hud->wins.size(), 1u);
    EXPECT_TRUE(run.hud->wins[0]) << "the local player's side scored every kill";

    ASSERT_TRUE(StartNextRound(run));
    ExpectEveryoneAliveAndShown(run);
    EXPECT_EQ(cards(1), 15);
    EXPECT_EQ(cards(2), 15);
    EXPECT_TRUE(run.driver.Current().Faults().empty());
}

bool GateOpened() {
    auto gates = engine::FindObjectsOfType<match::GateController>();
    return gates.size() == 1 && gates[0]->isGateOpened;
}

class SurvivalGate : public ::testing::TestWithParam<std::string> {};

TEST_P(SurvivalGate, TheLastOneStandingOpensTheGateAndWinsTheRound) {
    MatchRun run;
    ASSERT_TRUE(run.Start(GetParam(), "SurvivalMatch", 0, kBots));
    run.StillBots();  // the round's rules are under test: only the test's hits count
    ASSERT_TRUE(run.RunUntil([&] { return FreezePassed(run); }, 8));
    run.Run("wait 3.5");

    // The gate stays shut while opponents live.
    const json spawn = run.Local()["position"];
    run.WalkIntoTheGate();
    run.Run("wait 0.5");
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_FALSE(run.LocalHub()->HasWonRound());
        EXPECT_FALSE(GateOpened());
        // and the player steps back out.
        run.LocalHub()->GetTransform().SetPosition(
            {spawn[0].get<float>(), spawn[1].get<float>(), spawn[2].get<float>()});
    }
    run.Run("wait 0.5");
    for (int id = 1; id <= kBots; ++id) ASSERT_TRUE(run.Kill(id, kMe));
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_TRUE(run.Controller()->IsPlayerAllowedToOpenGate());
    }
    run.WalkIntoTheGate();
    run.Run("wait 1");
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_TRUE(run.LocalHub()->HasWonRound());
        EXPECT_TRUE(GateOpened());
    }
    // After the celebration the round ends offline, won.
    ASSERT_TRUE(run.RunUntil([&] { return run.hud->roundEnds > 0; }, 8));
    ASSERT_EQ(run.hud->wins.size(), 1u);
    EXPECT_TRUE(run.hud->wins[0]);
    EXPECT_TRUE(run.driver.Current().Faults().empty());
}

INSTANTIATE_TEST_SUITE_P(GateMazes, SurvivalGate,
                         ::testing::Values("CanyonMaze", "DesertMaze", "IndustryMaze", "SnowMaze"),
                         [](const auto& info) { return info.param; });

TEST(Survival, OneLifeAndTheRoundEndsWhenNobodyIsLeftAlive) {
    MatchRun run;
    ASSERT_TRUE(run.Start("CanyonMaze", "SurvivalMatch", 0, kBots));
    run.StillBots();  // the round's rules are under test: only the test's hits count
    ASSERT_TRUE(run.RunUntil([&] { return FreezePassed(run); }, 8));
    run.Run("wait 3.5");
    for (int id = 1; id <= kBots; ++id) ASSERT_TRUE(run.Kill(id, kMe));
    EXPECT_EQ(run.hud->roundEnds, 0);

    // The local player falls by its own hand: no respawn is offered, and nobody is left.
    run.Hit(kMe, -1, 5000, false, weapons::DamageParameters::DamageType::khudkushi);
    EXPECT_FALSE(run.Alive(kMe));
    EXPECT_EQ(run.hud->localDeaths, 1);
    EXPECT_FALSE(run.hud->respawnAllowed);
    {
        engine::DeviceScope scope(run.driver.Current());
        if (run.hud->respawn) run.hud->respawn();
    }
    run.Run("wait 0.5");
    EXPECT_FALSE(run.Alive(kMe)) << "one life";
    ASSERT_TRUE(run.RunUntil([&] { return run.hud->roundEnds > 0; }, 5));
    ASSERT_EQ(run.hud->wins.size(), 1u);
    EXPECT_TRUE(run.hud->wins[0]) << "the most kills, and a fall by one's own hand is no death";

    ASSERT_TRUE(StartNextRound(run));
    for (int id = 1; id <= kMe; ++id) EXPECT_TRUE(run.Alive(id)) << id;
    EXPECT_TRUE(run.driver.Current().Faults().empty());
}

/// Whether the loading screen covers the match.
bool LoadingShown(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get();
    return loading && loading->IsLoadingScreenShown();
}

/// Rounds the local player's gun in hand has left, clip and reserve; -1 without a local player.
int LocalRounds(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    match::GameManager* controller = run.Controller();
    player::PlayerManager* me = controller ? controller->LocalPlayer() : nullptr;
    weapons::WeaponManager* weapons = me ? me->weaponManager.Get() : nullptr;
    weapons::WeaponCommonProperties* gun = weapons ? weapons->currentWeapon.Get() : nullptr;
    return gun ? gun->CurrentAmmo() + gun->TotalAmmo() : -1;
}

// A slow machine takes seconds over a frame, of which the game counts a third of a second: the
// offline road's loading screen still goes before the first round starts, so its freeze time and
// clock never run under it, and nothing is fired while it shows.
TEST(SlowMachine, TheFirstRoundStartsOnceTheLoadingScreenHasGone) {
    constexpr float kFps = 0.25f;
    const std::string frame = "wait " + std::to_string(1 / kFps);
    MatchRun run(kFps);
    play::SkipFirstRunTour(run.driver);
    ASSERT_TRUE(run.driver.Run("until \"Choose your language\" 20").ok);
    ASSERT_TRUE(run.driver.Run("tap English").ok);
    ASSERT_TRUE(run.driver.Run("tap OK").ok);
    // The limits are wall seconds, of which a frame is four.
    for (const char* button : {"BattleButton", "OfflineButton"}) {
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable(button); }, 300 / kFps, 1 / kFps)) << button;
        run.Run(std::string("tap ") + button);
    }
    ASSERT_TRUE(run.RunUntil(
        [&] {
            engine::DeviceScope scope(run.driver.Current());
            return run.Controller() != nullptr;
        },
        300 / kFps, 1 / kFps))
        << "the match scene";
    ASSERT_TRUE(LoadingShown(run)) << "the maze comes up behind the loading screen";
    struct Round {
        int starts = 0, startsUnderLoading = 0, freezeEnds = 0;
    };
    auto round = std::make_shared<Round>();
    {
        engine::DeviceScope scope(run.driver.Current());
        frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get();
        engine::Ref<frontend::StartScreenUIManager> screen(loading);
        run.Controller()->freezeTimeStart.Add([round, screen] {
            ++round->starts;
            if (screen && screen->IsLoadingScreenShown()) ++round->startsUnderLoading;
        });
        run.Controller()->freezeTimePassed.Add([round] { ++round->freezeEnds; });
    }
    int rounds = -1;
    for (int frames = 0; frames < 300 && LoadingShown(run); ++frames) {
        const int now = LocalRounds(run);
        if (rounds < 0) rounds = now;
        EXPECT_EQ(now, rounds) << "a shot under the loading screen";
        run.Run(frame);
    }
    EXPECT_FALSE(LoadingShown(run)) << "the loading screen went";
    EXPECT_EQ(round->startsUnderLoading, 0) << "the round's freeze time and clock started under the loading screen";
    EXPECT_EQ(round->freezeEnds, 0) << "the freeze time ended under the loading screen";
    ASSERT_TRUE(run.RunUntil([&] { return round->freezeEnds > 0; }, 60 / kFps, 1 / kFps)) << "the round starts";
    EXPECT_EQ(round->starts, 1);
}

/// How a slow machine's frames run once the offline maze has been asked for: every frame before
/// the maze is in, the one frame that the load itself makes long, and every frame after it.
struct SlowFrames {
    const char* name;
    float beforeLoad, load, after;  ///< seconds of wall clock a frame takes
};
void PrintTo(const SlowFrames& c, std::ostream* out) { *out << c.name; }

/// Seconds left on the HUD's round clock.
double HudClock() {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    return menu && menu->inGamePlayui ? menu->inGamePlayui->remainingTime.TotalSeconds() : -1;
}

/// Kills made in the match so far, by anyone.
int KillsMade(MatchRun& run) {
    int kills = 0;
    for (auto& [id, p] : run.PlayersById()) kills += p["kills"].get<int>();
    return kills;
}

class SlowLoad : public ::testing::TestWithParam<SlowFrames> {};

// A machine that takes seconds over the maze's load and over the frames after it: when the player
// first sees the match, its first freeze still runs, the whole round is on the clock and nobody has
// fired or killed yet. The clock counts the match's own seconds, so at the freeze's end it has
// counted the freeze and no more, however long the frames were.
TEST_P(SlowLoad, ThePlayerFirstSeesAFullRoundClockAndAFreezeNobodyHasFiredIn) {
    const SlowFrames frames = GetParam();
    MatchRun run;
    play::SkipFirstRunTour(run.driver);
    ASSERT_TRUE(run.driver.Run("until \"Choose your language\" 20").ok);
    ASSERT_TRUE(run.driver.Run("tap English").ok);
    ASSERT_TRUE(run.driver.Run("tap OK").ok);
    run.TapWhenReady("BattleButton", 30);
    run.TapWhenReady("OfflineButton", 10);

    engine::Device& device = run.driver.Current();
    auto inMatch = [&] {
        engine::DeviceScope scope(device);
        return run.Controller() != nullptr;
    };
    for (int i = 0; i < 200 && !inMatch(); ++i) device.Step(frames.beforeLoad);
    ASSERT_TRUE(inMatch()) << "the maze loads";
    ASSERT_TRUE(LoadingShown(run));
    struct Round {
        int starts = 0, freezeEnds = 0;
    };
    auto round = std::make_shared<Round>();
    double fullRound = 0, freeze = 0;
    {
        engine::DeviceScope scope(device);
        fullRound = run.Controller()->secondsRemainingInRound;
        freeze = run.Controller()->GetFreezeTime();
        run.Controller()->freezeTimeStart.Add([round] { ++round->starts; });
        run.Controller()->freezeTimePassed.Add([round] { ++round->freezeEnds; });
    }
    ASSERT_GT(fullRound, 60);

    // Every frame watches the local player's gun: a round gone from it is a shot.
    int rounds = -1, shots = 0;
    auto step = [&](float seconds) {
        device.Step(seconds);
        const int now = LocalRounds(run);
        if (rounds < 0) rounds = now;
        if (now >= 0 && now < rounds) shots += rounds - now;
        rounds = std::max(rounds, now);
    };
    // The load's own long frame, then the slow ones, until the loading screen has gone.
    step(frames.load);
    int frame = 0;
    for (; frame < 200 && LoadingShown(run); ++frame) step(frames.after);
    ASSERT_FALSE(LoadingShown(run)) << "the loading screen went";
    EXPECT_EQ(round->freezeEnds, 0) << "the first freeze ended under the loading screen";
    EXPECT_EQ(shots, 0) << "the player's auto fire shot under the loading screen";
    EXPECT_EQ(KillsMade(run), 0) << "a kill under the loading screen";
    // The screen fades up from black; by then the clock may have started, with the whole round on it.
    for (; frame < 200; ++frame) {
        {
            engine::DeviceScope scope(device);
            foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get();
            if (!fader || !fader->FadeInOutStarted()) break;
        }
        step(frames.after);
    }
    if (round->starts > 0) {
        engine::DeviceScope scope(device);
        EXPECT_GE(HudClock(), fullRound - 1) << "the clock when the picture shows";
    }
    EXPECT_EQ(round->freezeEnds, 0) << "the freeze ended before the picture showed";
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(KillsMade(run), 0);

    // At the freeze's end the clock has counted the freeze and no more.
    for (; frame < 400 && round->freezeEnds == 0; ++frame) step(frames.after);
    ASSERT_EQ(round->freezeEnds, 1) << "the round starts";
    EXPECT_EQ(round->starts, 1);
    {
        engine::DeviceScope scope(device);
        EXPECT_NEAR(HudClock(), fullRound - freeze, 1.5) << "the clock at the freeze's end";
    }
    EXPECT_TRUE(device.Faults().empty());
}

INSTANTIATE_TEST_SUITE_P(Machines, SlowLoad,
                         ::testing::Values(SlowFrames{"FourSecondFrames", 4, 4, 4},
                                           SlowFrames{"ALongLoadThenSlowFrames", 0.1f, 3, 0.8f},
                                           SlowFrames{"ALongLoadThenQuickFrames", 0.1f, 3, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace round_test
