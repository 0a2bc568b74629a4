// Two phones play quick play on a relay region of this test's own: the second finds the first's
// room, each sees the other's player and bot with no lobby screen left over the match, and both
// play on past the moment the copies of the other's avatars settle in.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "match_fixture.h"
#include "server/relay/region_host.h"

namespace play::online_room_test {
namespace {

/// The ids of the avatars the current phone's match holds.
std::set<int> Avatars(MatchRun& run) {
    std::set<int> ids;
    for (const auto& [id, player] : run.PlayersById()) ids.insert(id);
    return ids;
}

TEST(OnlineRoom, TwoPhonesOfQuickPlayMeetInOneRoomAndPlayOn) {
    server::relay::RegionHost relay(server::relay::RegionSettings{.region = 0, .name = "eu"});
    ASSERT_TRUE(relay.Start("127.0.0.1", 0));
    MatchRun run(drive::Options{.server = "127.0.0.1:" + std::to_string(relay.Port())});
    SkipFirstRunTour(run.driver);
    // Both phones start at once, so that neither stands still while the other boots.
    run.Run("device second");
    SkipFirstRunTour(run.driver);
    run.Run("device main");
    QuickPlayDeathMatch(run);
    if (HasFatalFailure()) return;
    const std::set<int> firstPhone{1001, 1002};
    ASSERT_TRUE(run.RunUntil([&] { return Avatars(run) == firstPhone; }, 30))
        << "the first phone's player and bot in a room of its own";

    run.Run("device second");
    QuickPlayDeathMatch(run);
    if (HasFatalFailure()) return;
    const std::set<int> everyone{1001, 1002, 2001, 2002};
    ASSERT_TRUE(run.RunUntil([&] { return Avatars(run) == everyone; }, 30)) << "the second phone joined the room";
    run.Run("device main");
    ASSERT_TRUE(run.RunUntil([&] { return Avatars(run) == everyone; }, 10)) << "the first phone sees the newcomer";
    const std::string maze = run.State()["scene"];
    EXPECT_FALSE(run.Shows("Choose the game mode")) << "no lobby screen over the match";
    // Past the start-up of every copy: a fault on either phone fails the wait.
    run.Run("wait 5");
    run.Run("device second");
    EXPECT_EQ(run.State()["scene"], maze);
    EXPECT_EQ(Avatars(run), everyone);
    EXPECT_FALSE(run.Shows("Choose the game mode"));
}

}  // namespace
}  // namespace play::online_room_test
