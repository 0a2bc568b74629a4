// A kill in an online match shows its popup with the XP it earned, as offline: quick play on a
// relay region of this test's own, the phone's player downs its bot, and the pill under the
// crosshair carries the kill's XP through its swell, for each of two kills with a death between.

#include <gtest/gtest.h>

#include <string>

#include "match_fixture.h"
#include "server/relay/region_host.h"

namespace play::online_kill_reward_test {
namespace {

/// The text of the visible widget named `name`, empty when none shows.
std::string TextOf(MatchRun& run, const std::string& name) {
    for (const json& w : run.Widgets())
        if (w["name"] == name) return w["text"].get<std::string>();
    return {};
}

/// What the popup's figure read while the pill was up, after a kill.
std::string FigureAfterKill(MatchRun& run, int victim, int killer) {
    run.Still(victim);
    if (!run.Kill(victim, killer)) return "no kill";
    std::string shown;
    run.RunUntil(
        [&] {
            shown = TextOf(run, "XpText");
            return !shown.empty();
        },
        1, 0.05);
    return shown;
}

TEST(OnlineKillReward, TheKillPopupShowsTheXpOfEachKill) {
    server::relay::RegionHost relay(server::relay::RegionSettings{.region = 0, .name = "eu"});
    ASSERT_TRUE(relay.Start("127.0.0.1", 0));
    MatchRun run(drive::Options{.server = "127.0.0.1:" + std::to_string(relay.Port())});
    SkipFirstRunTour(run.driver);
    QuickPlayDeathMatch(run);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(run.RunUntil([&] { return run.PlayersById().size() == 2; }, 30)) << "the player and a bot";
    // The phone's player and its bot; an online avatar takes its kills once its start-up on the
    // relay is over.
    const int me = 1001, bot = 1002;
    run.Still(bot);
    run.Run("wait 12");
    ASSERT_EQ(run.Local()["id"], me);

    EXPECT_EQ(FigureAfterKill(run, bot, me), "+40XP");
    run.Run("shot /tmp/qm-online-kill-reward-start.png");
    run.Run("wait 0.25");
    run.Run("shot /tmp/qm-online-kill-reward.png");
    // Downed while the popup plays, back after the respawn: the next kill's popup reads as well.
    run.Run("wait 0.3");
    ASSERT_TRUE(run.Kill(me, bot));
    ASSERT_TRUE(run.RunUntil([&] { return run.Alive(me) && run.Alive(bot); }, 30, 0.5)) << "both back";
    run.Run("wait 1");
    EXPECT_EQ(FigureAfterKill(run, bot, me), "+40XP");
}

}  // namespace
}  // namespace play::online_kill_reward_test
