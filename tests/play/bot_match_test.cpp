// The match's seven bots left alone: in every maze they roam, find each other, fight, die and
// come back, spread their kills, never stick, never shoot through a wall, stop when the round ends
// and fight again in the next. In a team match they never hurt a team mate; a player who stands
// in the open is killed; and a seed replays its match.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "armoury_fixture.h"
#include "content/mazes/mazes.h"
#include "engine/anim/skeleton.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "game/foundation/constants.h"
#include "game/bots/bot_brain.h"
#include "game/player/player_id.h"
#include "game/player/player_view_manager.h"

namespace bot_match_test {

namespace {

using play::json;
using play::MatchRun;
constexpr int kBots = MatchRun::kBots;
constexpr int kMe = MatchRun::kLocalId;

engine::Vector3 At(const json& p) { return {p["position"][0], p["position"][1], p["position"][2]}; }

/// Every hit an avatar takes, with whether a wall stood between the shooter's gun and the victim at
/// that moment, and whether the two were on one team.
class Witness : public engine::Behaviour {
public:
    engine::Ref<player::PlayerManager> victim;
    engine::Ref<player::PlayerHealth> health;
    float last = 0;
    int hits = 0, throughWalls = 0, byTeamMates = 0;

    void Watch(player::PlayerManager& p) {
        victim = &p;
        health = p.playerHealth.Get();
        last = health->_health;
        health->healthValueChanged.Add(this, &Witness::Changed);
    }
    void Changed(bool damage) {
        player::PlayerHealth* h = health.Get();
        if (!h) return;
        const bool hurt = damage && h->_health < last;
        last = h->_health;
        if (!hurt) return;
        const weapons::DamageParameters record = h->GetDamageParameters();
        engine::Transform* from = record.originalSource.Get();
        auto* shooter = from ? from->Root().Object().GetComponent<player::PlayerManager>() : nullptr;
        if (!shooter || shooter == victim.Get()) return;
        ++hits;
        if (record.damageType != weapons::DamageParameters::DamageType::bullet) return;
        if (shooter->playerId->TeamId() == victim->playerId->TeamId() && !FreeForAll()) ++byTeamMates;
        if (WallBetween(*shooter, *victim)) ++throughWalls;
    }
    /// Whether the level stands between the shooter's muzzle, where a bot's shot leaves, and
    /// every part of the victim that a shot can strike: a part counts as in sight when its middle
    /// or a point near one of its corners is, since a shot strikes a part wherever it shows past a
    /// wall's edge.
    static bool WallBetween(player::PlayerManager& shooter, player::PlayerManager& victim) {
        const weapons::WeaponCommonProperties* gun = shooter.weaponManager->currentWeapon.Get();
        const engine::Vector3 muzzle = gun && gun->laserDrawer ? gun->laserDrawer->GetTransform().Position()
                                       : shooter.eyeTransform  ? shooter.eyeTransform->Position()
                                                               : shooter.GetTransform().Position();
        const int level = engine::LayerMask::GetMask("Default");
        for (engine::Collider* part : victim.Object().GetComponentsInChildren<engine::Collider>()) {
            if (!part->Participates() || part->Object().Layer() != foundation::Constants::kBodyLayer) continue;
            const engine::Bounds b = part->WorldBounds();
            // The middle, then the corners drawn a quarter of the way in, so they lie on the part.
            for (int corner = -1; corner < 8; ++corner) {
                engine::Vector3 at = b.center;
                if (corner >= 0) {
                    const engine::Vector3 e = b.extents * 0.75f;
                    at += engine::Vector3{corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z};
                }
                if (!engine::Physics::Linecast(muzzle, at, level)) return false;
            }
        }
        return true;
    }
    static bool FreeForAll() {
        match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
        return !modes || modes->gameMode != match::GameMode::TeamdeathMatch;
    }
};

/// The match with every avatar's hits watched. Nobody plays the local player: it stands where it
/// spawned, and once killed it waits for a respawn nobody asks for.
struct BotMatch {
    MatchRun run;
    std::vector<engine::Ref<Witness>> witnesses;

    explicit BotMatch(drive::Options options = {}) : run(std::move(options)) {}

    bool Open(const std::string& maze, const std::string& mode, int roundMinutes = 1) {
        if (!run.Start(maze, mode, roundMinutes, kBots)) return false;
        engine::DeviceScope scope(run.driver.Current());
        for (int id = 1; id <= kMe; ++id) {
            player::PlayerManager* p = run.Hub(id);
            if (!p) return false;
            witnesses.push_back(&p->Object().AddComponent<Witness>());
            witnesses.back()->Watch(*p);
        }
        return true;
    }
    int Hits() const {
        int n = 0;
        for (auto& w : witnesses) n += w->hits;
        return n;
    }
    int ThroughWalls() const {
        int n = 0;
        for (auto& w : witnesses) n += w->throughWalls;
        return n;
    }
    int ByTeamMates() const {
        int n = 0;
        for (auto& w : witnesses) n += w->byTeamMates;
        return n;
    }
    /// Every living bot thinks; the dead wait for their respawn.
    bool LivingBrainsOn() {
        engine::DeviceScope scope(run.driver.Current());
        for (int id = 1; id <= kBots; ++id) {
            player::PlayerManager* p = run.Hub(id);
            auto* brain = p ? p->GetComponent<bots::BaseScript>() : nullptr;
            if (!brain || (p->IsAlive() && !brain->isCurrentlyActive())) return false;
        }
        return true;
    }
    bool AnyBrainOn() {
        engine::DeviceScope scope(run.driver.Current());
        for (int id = 1; id <= kBots; ++id)
            if (auto* brain = run.Hub(id)->GetComponent<bots::BaseScript>(); brain && brain->isCurrentlyActive())
                return true;
        return false;
    }
};

class EveryMazesBots : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryMazesBots, SevenBotsLeftAloneFightARoundStopAndFightTheNext) {
    BotMatch m;
    ASSERT_TRUE(m.Open(GetParam(), "DeathMatch"));
    ASSERT_TRUE(m.run.RunUntil([&] { return m.run.hud->freezePassed > 0; }, 15));

    // The round: the bots' paths, kills, deaths and returns.
    std::map<int, engine::Vector3> lastAt;
    std::map<int, float> walked;
    std::map<int, int> deathsSeen;
    std::set<int> cameBack;
    std::map<int, bool> wasDead;
    std::map<int, json> players;  // the last look before the round's end
    for (int step = 0; step < 130 && m.run.hud->roundEnds == 0; ++step) {
        m.run.Run("wait 0.5");
        const auto now = m.run.PlayersById();
        if (now.size() == static_cast<std::size_t>(kMe)) players = now;
        for (const auto& [id, p] : now) {
            if (id > kBots) continue;
            const bool alive = p["alive"].get<bool>();
            if (wasDead[id] && alive) cameBack.insert(id);
            wasDead[id] = !alive;
            if (alive && lastAt.count(id)) {
                const float d = (At(p) - lastAt[id]).Magnitude();
                if (d < 10) walked[id] += d;  // a respawn jumps
            }
            lastAt[id] = At(p);
        }
    }
    ASSERT_GT(m.run.hud->roundEnds, 0) << "the minute's round ended";
    ASSERT_EQ(players.size(), static_cast<std::size_t>(kMe));
    int killers = 0, kills = 0, deaths = 0;
    for (int id = 1; id <= kBots; ++id) {
        SCOPED_TRACE("bot " + std::to_string(id));
        const int k = players.at(id)["kills"].get<int>();
        kills += k;
        if (k > 0) ++killers;
        EXPECT_GT(walked[id], 15.f) << "roams, never stuck";
    }
    for (const auto& [id, p] : players) deaths += p["deaths"].get<int>();  // the player's too
    EXPECT_GE(kills, 7) << "they find each other and fight";
    EXPECT_GE(killers, 4) << "kills spread over most of them";
    EXPECT_GE(deaths, kills);
    EXPECT_GE(cameBack.size(), 2u) << "the dead respawn";
    EXPECT_GT(m.Hits(), 0);
    EXPECT_EQ(m.ThroughWalls(), 0) << "no shot through a wall, out of " << m.Hits();

    // The round's end stops them; the next round starts them again.
    m.run.Run("wait 0.5");
    EXPECT_FALSE(m.AnyBrainOn()) << "the bots stop at the round's end";
    {
        engine::DeviceScope scope(m.run.driver.Current());
        m.run.Controller()->RestartRoundAgain();
    }
    ASSERT_TRUE(m.run.RunUntil([&] { return m.run.hud->restarts > 0; }, 5));
    ASSERT_TRUE(m.run.RunUntil([&] { return m.run.hud->freezePassed > 1; }, 15));
    m.run.Run("wait 1");
    EXPECT_TRUE(m.LivingBrainsOn()) << "and resume in the next";
    const int hitsBefore = m.Hits();
    ASSERT_TRUE(m.run.RunUntil([&] { return m.Hits() > hitsBefore; }, 30)) << "the fight goes on";
    EXPECT_TRUE(m.run.driver.Current().Faults().empty());
}

INSTANTIATE_TEST_SUITE_P(Mazes, EveryMazesBots, ::testing::ValuesIn(content::mazes::MazeNames()),
                         [](const auto& info) { return info.param; });

TEST(BotMatch, TeamMatesAreNeverHurt) {
    BotMatch m;
    ASSERT_TRUE(m.Open("WarehouseMaze", "TeamdeathMatch"));
    ASSERT_TRUE(m.run.RunUntil([&] { return m.Hits() >= 20 || m.run.hud->roundEnds > 0; }, 80));
    EXPECT_GT(m.Hits(), 0);
    EXPECT_EQ(m.ByTeamMates(), 0);
}

TEST(BotMatch, APlayerWhoStandsInTheOpenIsKilled) {
    BotMatch m;
    ASSERT_TRUE(m.Open("HangarMaze", "DeathMatch"));
    {
        engine::DeviceScope scope(m.run.driver.Current());
        m.run.Hub(kMe)->GetTransform().SetPosition({44, 0, 16});  // the middle of the hangar floor
    }
    EXPECT_TRUE(m.run.RunUntil([&] { return !m.run.Alive(kMe); }, 40));
}

/// The kills of every bot, from the driver's state.
int BotKills(MatchRun& run) {
    int kills = 0;
    for (const auto& [id, p] : run.PlayersById())
        if (id <= kBots) kills += p["kills"].get<int>();
    return kills;
}

// Hardcore has no sides, yet everybody is everybody's enemy: the bots fight as in deathmatch,
// coming back after each death, until the round clock ends the round.
TEST(BotMatch, InHardcoreTheBotsFightUntilTheClockEndsTheRound) {
    BotMatch m;
    ASSERT_TRUE(m.Open("WarehouseMaze", "HardcoreMode"));
    ASSERT_TRUE(m.run.RunUntil([&] { return m.run.hud->freezePassed > 0; }, 15));
    ASSERT_TRUE(m.run.RunUntil([&] { return m.run.hud->roundEnds > 0; }, 70, 1));
    EXPECT_LT(m.run.hud->remaining, 1) << "the clock ended it";
    EXPECT_GE(BotKills(m.run), 7) << "they find each other and fight";
    EXPECT_TRUE(m.run.driver.Current().Faults().empty());
}

// Survival has no sides either: the bots fight as in deathmatch. The player, kept out of their
// sight, then downs every bot while none has come back, and wins the round at the gate.
TEST(BotMatch, InSurvivalTheBotsFightAndTheLastOneStandingWinsAtTheGate) {
    BotMatch m;
    ASSERT_TRUE(m.Open("CanyonMaze", "SurvivalMatch", 2));
    {
        engine::DeviceScope scope(m.run.driver.Current());
        player::PlayerManager& me = *m.run.LocalHub();
        play::Armoury::Toughen(me);
        me.GetComponent<bots::TargetScript>()->targetPriority = -1;
        bots::ControllerScript::currentController.Get()->UpdateAllEnemiesEnemyLists();
    }
    ASSERT_TRUE(m.run.RunUntil([&] { return BotKills(m.run) >= 7 || m.run.hud->roundEnds > 0; }, 100, 1));
    ASSERT_EQ(m.run.hud->roundEnds, 0);
    EXPECT_TRUE(m.run.Alive(kMe));

    // The fallen come back after a few seconds: the gate opens only once all are down together.
    auto allBotsDown = [&] {
        for (int id = 1; id <= kBots; ++id)
            if (m.run.Alive(id)) return false;
        return true;
    };
    ASSERT_TRUE(m.run.RunUntil(
        [&] {
            for (int id = 1; id <= kBots; ++id) m.run.Kill(id, kMe);
            return allBotsDown();
        },
        10));
    m.run.WalkIntoTheGate();
    ASSERT_TRUE(m.run.RunUntil([&] { return m.run.hud->roundEnds > 0; }, 10));
    ASSERT_EQ(m.run.hud->wins.size(), 1u);
    EXPECT_TRUE(m.run.hud->wins[0]);
    EXPECT_GT(m.run.hud->remaining, 0) << "won at the gate, before the clock";
    EXPECT_TRUE(m.run.driver.Current().Faults().empty());
}

/// The bots' places and scores after 20 s of a match played with `seed`.
std::string MatchAfter(std::uint64_t seed) {
    BotMatch m(drive::Options{.seed = seed});
    EXPECT_TRUE(m.Open("CanyonMaze", "DeathMatch"));
    m.run.Run("wait 20");
    std::string out;
    for (const auto& [id, p] : m.run.PlayersById())
        out += p["position"].dump() + p["kills"].dump() + p["deaths"].dump();
    return out;
}

TEST(BotMatch, TheSameSeedGivesTheSameMatchAndAnotherSeedAnother) {
    const std::string first = MatchAfter(7);
    EXPECT_EQ(MatchAfter(7), first);
    EXPECT_NE(MatchAfter(8), first);
}

}  // namespace

}  // namespace bot_match_test
