// The web backend through the game's own client: a player keeps a saved state there, and another
// player's game can neither read nor change it, nor can a game that signs with a wrong key.

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/device.h"
#include "engine/online/services_client.h"
#include "engine/storage/preferences.h"
#include "game/clans/server.h"
#include "game/clans/user_manager.h"
#include "game/lobby/user_profile_info.h"
#include "online_services.h"

namespace backend_records_test {

namespace {

bool WaitFor(drive::Driver& driver, const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        driver.Run("wait 0.05");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

/// Plays on a little, long enough for any answer to have come.
void Settle(drive::Driver& driver) {
    for (int i = 0; i < 40; ++i) {
        driver.Run("wait 0.05");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

server::services::ServicesSettings Keyed() {
    server::services::ServicesSettings settings;
    settings.cryptoKey = "deployment-key";
    return settings;
}

class BackendRecords : public ::testing::Test {
protected:
    /// Opens the menu on the current device and signs `name` in; gives the user id.
    std::string Player(const std::string& name) {
        EXPECT_TRUE(driver_.Run("until \"Choose your language\" 15").ok);
        driver_.Run("tap English");
        driver_.Run("tap OK");
        EXPECT_TRUE(driver_.Run("until BATTLE 40").ok);
        auto& services = engine::ServicesClient::Of(driver_.Current());
        bool done = false;
        services.SignIn(name, "secret1", [&](const engine::SignInResult& r) {
            EXPECT_TRUE(r.ok) << r.error;
            done = true;
        });
        EXPECT_TRUE(WaitFor(driver_, [&] { return done; }));
        const std::string uid = services.SignedIn() ? services.Session()->userId : std::string();
        // What the social login does once it knows the player.
        engine::DeviceScope scope(driver_.Current());
        lobby::UserProfileInfo::SetUid(uid);
        return uid;
    }
    clans::UserManager& Users() { return *clans::UserManager::Instance.Get().Get(); }
    /// The saved state that this device's game reads for `uid`; none when it gets no answer.
    std::optional<std::string> StateOf(const std::string& uid) {
        std::optional<std::string> got;
        {
            engine::DeviceScope scope(driver_.Current());
            Users().GetUserState(uid, [&](const std::string& body) { got = body; });
        }
        WaitFor(driver_, [&] { return got.has_value(); });
        return got;
    }
    void SetState(const std::string& uid, const std::string& state) {
        engine::DeviceScope scope(driver_.Current());
        Users().SetUserState(uid, state);
    }

    play::OnlineServices online_{Keyed()};
    drive::Driver driver_{[this] {
        auto options = online_.Options();
        options.backendKey = "deployment-key";
        return options;
    }()};
};

TEST_F(BackendRecords, APlayersRecordIsTheirsAlone) {
    const std::string ada = Player("Ada");
    ASSERT_FALSE(ada.empty());
    SetState(ada, R"({"level":3})");
    Settle(driver_);
    EXPECT_EQ(StateOf(ada), R"({"level":3})");

    ASSERT_TRUE(driver_.Run("device second").ok);
    const std::string bob = Player("Bob");
    ASSERT_FALSE(bob.empty());
    SetState(ada, R"({"level":99})");  // Bob's game, naming Ada
    Settle(driver_);
    EXPECT_EQ(StateOf(ada), std::nullopt) << "refused: no answer reaches the game";

    // A game that signs with a guessed key is refused even for its own player.
    {
        engine::DeviceScope scope(driver_.Current());
        clans::Server::Instance.Get()->cryptoKey = "guessed";
    }
    SetState(bob, R"({"level":1})");
    Settle(driver_);
    {
        engine::DeviceScope scope(driver_.Current());
        clans::Server::Instance.Get()->cryptoKey = "deployment-key";
    }
    EXPECT_EQ(StateOf(bob), "");

    ASSERT_TRUE(driver_.Run("device main").ok);
    online_.Restart();  // acknowledged writes are on disk
    EXPECT_EQ(StateOf(ada), R"({"level":3})");
}

}  // namespace

}  // namespace backend_records_test
