// The knife and the bat between devices of the real game, on the LAN and through a relay: one
// player takes a melee weapon out with its HUD key and every device shows it in that player's
// hands; its swings hurt the player in front on that player's own device until the kill, which
// every device counts and the swinging player's device files under the weapon's name.

#include <gtest/gtest.h>

#include <string>

#include "engine/math/quaternion.h"
#include "game/foundation/data_manager.h"
#include "server/relay/region_host.h"
#include "squad_fixture.h"

namespace play::melee_squad_test {
namespace {

/// On `victim`'s own device, its player steps in front of `swinger`'s player, facing it.
void StepInFront(Squad& squad, const std::string& victim, int swingerId, int victimId) {
    engine::DeviceScope scope(squad.Device(victim));
    match::GameManager* controller = match::GameManager::Instance.Get().Get();
    ASSERT_TRUE(controller);
    player::PlayerManager* swinger = controller->GetPlayerOfId(swingerId);
    player::PlayerManager* me = controller->GetPlayerOfId(victimId);
    ASSERT_TRUE(swinger && me);
    engine::Vector3 ahead = swinger->GetTransform().Forward();
    ahead.y = 0;
    ahead = ahead.Normalized();
    me->GetTransform().SetPositionAndRotation(swinger->GetTransform().Position() + ahead * 1.8f,
                                              engine::Quaternion::LookRotation(-ahead));
}

/// b swings `weapon` (taken out with `key`) at c until c falls.
void MeleeKill(Squad& squad, const char* key, const std::string& weapon) {
    int b = 0, c = 0;
    ASSERT_TRUE(squad.Until(
        [&] {
            b = squad.LocalId("b"), c = squad.LocalId("c");
            return b && c && b != c;
        },
        10));
    ASSERT_TRUE(squad.Until([&] { return squad.Agree(); }, 10));
    ASSERT_TRUE(squad.Until([&] { return squad.Pressable("b", weapon); }, 30)) << "b's melee button shows";
    squad.On("b", std::string("key ") + key);
    ASSERT_TRUE(squad.Until([&] { return squad.AllSay(b, "weapon", weapon); }, 20))
        << "every device shows the " << weapon << " in b's hands: " << json(squad.Everywhere(b, "weapon"));

    // c stands still in front of b until it falls; b swings (the round's first seconds shelter c).
    for (int i = 0; i < 60 && squad.Players("c")[c]["alive"].get<bool>(); ++i) {
        StepInFront(squad, "c", b, c);
        if (::testing::Test::HasFatalFailure()) return;
        squad.Pace(0.3);
        squad.On("b", "key MouseLeft 0.2");
        squad.Pace(0.5);
    }
    ASSERT_FALSE(squad.Players("c")[c]["alive"].get<bool>()) << "c's own device sees it fall";
    ASSERT_TRUE(squad.Until([&] { return squad.AllSay(c, "alive", false); }, 30));
    // A swing may also have felled a bot standing by: b's kills are counted alike everywhere.
    const int kills = squad.Players("b")[b]["kills"].get<int>();
    EXPECT_GE(kills, 1);
    ASSERT_TRUE(squad.Until([&] { return squad.AllSay(b, "kills", kills) && squad.AllSay(c, "deaths", 1); }, 30))
        << "kills " << json(squad.Everywhere(b, "kills")) << ", deaths " << json(squad.Everywhere(c, "deaths"));
    engine::DeviceScope scope(squad.Device("b"));
    EXPECT_EQ(foundation::DataManager::Instance.Get()->Gamedata().GetKillCount(weapon), kills)
        << "b's device counts its kills for the " << weapon;
}

TEST(Squad, AKnifeKillOnTheLanCountsOnEveryDevice) {
    Squad squad;
    squad.ToDashboards();
    if (::testing::Test::HasFatalFailure()) return;
    squad.HostAndJoinOnLan();
    if (::testing::Test::HasFatalFailure()) return;
    MeleeKill(squad, "1", "Knife");
}

TEST(Squad, ABatKillThroughTheRelayCountsOnEveryDevice) {
    server::relay::RegionHost relay{server::relay::RegionSettings{.region = 0, .name = "eu"}};
    ASSERT_TRUE(relay.Start("127.0.0.1", 0));
    Squad squad(drive::Options{.server = "127.0.0.1:" + std::to_string(relay.Port())});
    squad.ToDashboards();
    if (::testing::Test::HasFatalFailure()) return;
    squad.QuickPlay();
    if (::testing::Test::HasFatalFailure()) return;
    MeleeKill(squad, "2", "BaseballBat");
}

}  // namespace
}  // namespace play::melee_squad_test
