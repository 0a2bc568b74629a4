// An offline match as the maze scene makes it: the spawner brings seven bots named from the table,
// three frames apart, then the player, and the maze's registry holds every avatar with its team.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/physics/layers.h"
#include "game/bots/controller_script.h"
#include "game/bots/player_spawner.h"
#include "game/bots/target_script.h"
#include "match_fixture.h"

namespace registry_match_test {

namespace {

using play::json;
using play::MatchRun;

/// The registry's entries by avatar id.
std::map<int, bots::Target> Registered() {
    // Reads live game objects, so both callers open a DeviceScope on the current device first.
    // Without a registry the map comes back empty, and the callers' check for eight entries fails
    // before anything is looked up in it.
    std::map<int, bots::Target> out;
    bots::ControllerScript* registry = bots::ControllerScript::currentController.Get().Get();
    if (!registry) return out;
    for (const bots::Target& t : registry->GetCurrentTargets()) {
        player::PlayerManager* hub = t.targetScript ? t.targetScript->playerManager.Get() : nullptr;
        // Keying by avatar id means a second entry for the same id would replace the first, so the
        // map's size counts distinct avatars. Entries lacking a script, a hub or a player id are
        // left out and show up as a smaller size.
        if (hub && hub->playerId) out[hub->playerId->Id()] = t;
    }
    return out;
}

TEST(BotRegistry, AnOfflineMatchSpawnsSevenNamedBotsThenThePlayerAndRegistersEveryone) {
    MatchRun run;
    ASSERT_TRUE(run.driver.Run("match HangarMaze DeathMatch").ok);

    // Frame by frame, the avatars as they come: ids in spawn order, three frames apart.
    std::vector<std::pair<int, int>> arrivals;  // id, frame
    std::set<const player::PlayerManager*> seen;
    // Ninety frames of 1/60 s watch 1.5 s of match; eight avatars three frames apart span only 21
    // frames from first to last.
    for (int frame = 0; frame < 90; ++frame) {
        {
            engine::DeviceScope scope(run.driver.Current());
            // insert().second is true only the first time a pointer is met, so each avatar is
            // logged once, at the frame it was first seen. Avatars found in the same frame are
            // logged in the order the search returns them, and the id check below relies on that
            // order.
            for (player::PlayerManager* p : engine::FindObjectsOfType<player::PlayerManager>())
                if (seen.insert(p).second) arrivals.emplace_back(p->playerId->Id(), frame);
        }
        run.driver.Advance(1.f / 60);
    }
    ASSERT_EQ(arrivals.size(), 8u);
    int gaps = 0;
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_EQ(arrivals[i].first, static_cast<int>(i) + 1);
        // Those already there when the watch began arrived together at its first frame.
        if (i > 0 && arrivals[i - 1].second > 0) {
            EXPECT_EQ(arrivals[i].second - arrivals[i - 1].second, 3) << i;
            ++gaps;
        }
    }
    // With k avatars present at frame 0 (k at least 1), 7 - k gaps are measured. Arrivals at 0, 0,
    // 2, 5, 8, 11, 14, 17 skip the first two differences and leave five gaps of 3, so at most two
    // may precede the watch.
    EXPECT_GE(gaps, 5) << "the player among them, three frames after the last bot";

    run.Run("wait 15");
    const json state = run.State();
    ASSERT_EQ(state["players"].size(), 8u) << state.dump();
    std::vector<std::string> table;
    {
        engine::DeviceScope scope(run.driver.Current());
        table = bots::PlayerSpawner::ShippedBotNames();
    }
    std::set<int> ids;
    for (const json& p : state["players"]) {
        SCOPED_TRACE(p.dump());
        const int id = p["id"].get<int>();
        ids.insert(id);
        EXPECT_EQ(p["bot"], id != MatchRun::kLocalId);
        EXPECT_EQ(p["local"], id == MatchRun::kLocalId);
        if (id != MatchRun::kLocalId) {
            EXPECT_NE(std::find(table.begin(), table.end(), p["name"].get<std::string>()), table.end());
        }
    }
    // A set hides duplicates, but eight players filling eight different ids means none is shared.
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    engine::DeviceScope scope(run.driver.Current());
    bots::ControllerScript* registry = bots::ControllerScript::currentController.Get().Get();
    ASSERT_TRUE(registry);
    EXPECT_EQ(registry->layerMask, engine::LayerMask::GetMask("Default")) << "walls and floor";
    EXPECT_EQ(registry->targetLayerMask, engine::LayerMask::GetMask("Body", "Player", "Default"));
    const auto registered = Registered();
    ASSERT_EQ(registered.size(), 8u) << "every avatar once";
    for (const auto& [id, target] : registered) {
        SCOPED_TRACE(id);
        EXPECT_EQ(target.teamID, 1) << "a death match puts everyone on team 1";
        EXPECT_EQ(target.targetScript->GetUniqueID(), target.uniqueIdentifier);
        // Team 1 is listed as its own enemy, which is why the enemy list checked below has all
        // eight avatars.
        EXPECT_EQ(target.targetScript->GetEnemyTeamIDs(), (std::vector<int>{1}));
    }
    // A bot's enemies are every avatar, itself included.
    const bots::TargetScript* bot = registered.at(1).targetScript.Get();
    ASSERT_TRUE(bot->enemyTargets);
    EXPECT_EQ(bot->enemyTargets->size(), 8u);
    EXPECT_TRUE(run.driver.Current().Faults().empty());
}

TEST(BotRegistry, InATeamDeathMatchEachBotsEnemiesAreTheOtherSide) {
    MatchRun run;
    ASSERT_TRUE(run.Start("HangarMaze", "TeamdeathMatch", 0, MatchRun::kBots));
    run.Run("wait 2");
    engine::DeviceScope scope(run.driver.Current());
    const auto registered = Registered();
    ASSERT_EQ(registered.size(), 8u);
    std::map<int, int> sides;
    for (const auto& [id, target] : registered) {
        ++sides[target.teamID];
        // The registry keeps its own copy of the team, which must agree with the one the avatar's
        // player id holds.
        EXPECT_EQ(target.teamID, run.Hub(id)->playerId->TeamId()) << id;
    }
    EXPECT_EQ(sides, (std::map<int, int>{{1, 4}, {2, 4}}));
    for (const auto& [id, target] : registered) {
        const bots::TargetScript* script = target.targetScript.Get();
        if (id == MatchRun::kLocalId) continue;
        ASSERT_TRUE(script->enemyTargets) << id;
        // The two checks work together: each side has four avatars, so four entries with none from
        // the bot's own team account for the other side.
        EXPECT_EQ(script->enemyTargets->size(), 4u) << id;
        for (const bots::Target& enemy : *script->enemyTargets) EXPECT_NE(enemy.teamID, target.teamID) << id;
    }
    EXPECT_TRUE(run.driver.Current().Faults().empty());
}

}  // namespace

}  // namespace registry_match_test
