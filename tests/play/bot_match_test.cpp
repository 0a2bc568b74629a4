// The match's seven bots left alone: a player who stands in the open is killed, and a seed
// replays its match while another seed plays another.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "match_fixture.h"

namespace {

using play::json;
using play::MatchRun;
constexpr int kMe = MatchRun::kLocalId;

template <class F>
bool RunUntil(MatchRun& run, F done, double limit) {
    for (double waited = 0; waited < limit; waited += 0.25) {
        if (done()) return true;
        run.Run("wait 0.25");
    }
    return done();
}

TEST(BotMatch, APlayerWhoStandsInTheOpenIsKilled) {
    MatchRun run;
    ASSERT_TRUE(run.Start("HangarMaze", "DeathMatch", 1, MatchRun::kBots));
    {
        engine::DeviceScope scope(run.driver.Current());
        run.Hub(kMe)->GetTransform().SetPosition({44, 0, 16});  // the middle of the hangar floor
    }
    EXPECT_TRUE(RunUntil(
        run, [&] { return !run.Alive(kMe); }, 40));
}

/// The avatars' places and scores after 20 s of a match played with `seed`.
std::string MatchAfter(std::uint64_t seed) {
    MatchRun run(drive::Options{.seed = seed});
    EXPECT_TRUE(run.Start("CanyonMaze", "DeathMatch", 1, MatchRun::kBots));
    run.Run("wait 20");
    const json state = run.State();
    std::map<int, std::string> byId;
    for (const auto& p : state["players"])
        byId[p["id"].get<int>()] = p["position"].dump() + p["kills"].dump() + p["deaths"].dump();
    std::string out;
    for (const auto& [id, text] : byId) out += text;
    EXPECT_EQ(byId.size(), static_cast<std::size_t>(kMe));
    return out;
}

TEST(BotMatch, TheSameSeedGivesTheSameMatchAndAnotherSeedAnother) {
    const std::string first = MatchAfter(7);
    EXPECT_EQ(MatchAfter(7), first);
    EXPECT_NE(MatchAfter(8), first);
}

}  // namespace
