// Clans through the games' own backend client against the real services: one player makes a clan
// and another joins it; the member is still in it after the game and the server restart; a
// member's delete and kick are refused; the owner's delete reaches the member as a push.

#include <gtest/gtest.h>

#include <functional>

#include "engine/online/services_client.h"
#include "engine/online/social_login.h"
#include "game/clans/clan_manager.h"
#include "game/lobby/user_profile_info.h"
#include "clan_fixture.h"

namespace play::clan_backend_test {
namespace {

class ClanBackend : public ClanPlay {
protected:
    bool Pressable(const std::string& name) {
        for (const json& w : run.Widgets())
            if (w["name"] == name && w["pressable"].get<bool>()) return true;
        return false;
    }
    void Tap(const std::string& name) {
        ASSERT_TRUE(Until([&] { return Pressable(name); })) << name;
        ASSERT_TRUE(run.driver.Run("tap " + name).ok) << name;
    }
    /// A first start of the current device, signed in through the dashboard's dialog.
    void StartSignedIn(const std::string& name) {
        SkipFirstRunTour(run.driver);
        run.Run("until OkButton 15");
        run.Run("tap English");
        run.Run("tap OkButton");
        run.Run("until BattleButton 40");
        Tap("ConnectButton");
        Tap("NameField");
        run.Run("type " + name);
        Tap("PasswordField");
        run.Run("type secret12");
        Tap("SignIn");
        // Signed in once the game knows the player's profile, as the clan screens expect.
        ASSERT_TRUE(Until([&] {
            engine::DeviceScope scope(run.driver.Current());
            return !Uid().empty() && lobby::UserProfileInfo::Uid() == Uid();
        }));
    }
    std::string Uid() {
        engine::DeviceScope scope(run.driver.Current());
        const auto* session = engine::ServicesClient::Of(run.driver.Current()).Session();
        return session ? session->userId : std::string();
    }
    /// The current device's clan manager, under its device's scope.
    void WithClans(const std::function<void(clans::ClanManager&)>& act) {
        engine::DeviceScope scope(run.driver.Current());
        clans::ClanManager* clan = clans::ClanManager::Instance.Get().Get();
        ASSERT_NE(clan, nullptr);
        act(*clan);
    }
};

TEST_F(ClanBackend, AMembershipOutlivesRestartsAndOnlyTheOwnerEndsIt) {
    StartSignedIn("Ranger");
    if (HasFatalFailure()) return;
    const std::string owner = Uid();
    WithClans([&](clans::ClanManager& c) { c.CreateClan(owner, "Wolves", 1); });
    ASSERT_TRUE(Until([&] { return ClanId() == owner; })) << "the creator owns the new clan";

    run.Run("device second");
    StartSignedIn("Scout");
    if (HasFatalFailure()) return;
    const std::string member = Uid();
    WithClans([&](clans::ClanManager& c) { c.JoinClan(member, owner); });
    ASSERT_TRUE(Until([&] { return ClanId() == owner; })) << "the join is confirmed by the player's clan";

    // Game and server restart: the resumed sign-in asks for the player's clan again.
    online.Restart();
    run.Run("restart");
    run.Run("until BattleButton 40");
    ASSERT_TRUE(Until([&] { return ClanId() == owner; }, 30)) << "the member's clan is restored";

    // A member can neither delete the clan nor remove its owner.
    WithClans([&](clans::ClanManager& c) {
        c.RemoveClan(owner);
        c.KickorLeave(owner, owner);
    });
    run.Run("wait 3");
    EXPECT_EQ(ClanId(), owner);
    run.Run("device main");
    EXPECT_EQ(ClanId(), owner);

    // The owner's delete empties both: the member hears of it by push.
    WithClans([&](clans::ClanManager& c) { c.RemoveClan(owner); });
    ASSERT_TRUE(Until([&] { return ClanId().empty(); }));
    run.Run("device second");
    EXPECT_TRUE(Until([&] { return ClanId().empty(); }, 30)) << "the member was told by push";
}

}  // namespace
}  // namespace play::clan_backend_test
