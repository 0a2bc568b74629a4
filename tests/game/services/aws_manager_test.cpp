// The cloud hub against the real services on loopback: the first login uploads a device's
// progress, the same account on a second device gets it, a conflict keeps the cloud's values,
// the throttle spaces out the syncs of changes, no sync starts without the social login, logout
// forgets the dataset, and the leaderboard gives the global rank.

#include "game/services/aws_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/net/lan.h"
#include "engine/online/services_client.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "game/foundation/data_manager.h"
#include "server/services/database.h"
#include "server/services/services_host.h"

namespace aws_manager_test {

namespace {

/// One phone of the player's: a device with the cloud hub (its dataset opened at its start), the
/// progress owner, and the services' address.
class CloudPhone {
public:
    CloudPhone(const std::filesystem::path& profile, const std::string& address)
        : device({.profile = profile}), scope(device) {
        device.Scenes().Register("Menu", [](engine::Scene&) {});
        device.Scenes().LoadNow("Menu");
        engine::ServicesClient::Of(device).SetAddress(address);
        engine::SceneObject& cloud = engine::SceneObject::Create("AWSManager");
        cloud.AddComponent<services::AWSCognitoDatabaseManager>();
        aws = &cloud.AddComponent<services::AWSManager>();
        owner = &engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        device.Step(0.02f);
    }
    ~CloudPhone() { EXPECT_TRUE(device.Faults().empty()) << device.Faults().front(); }

    void StepUntil(const std::function<bool()>& done) {
        engine::DeviceScope on(device);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            device.Step(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done());
    }
    /// Steps a little wall time, for requests that nobody waits on.
    void Settle(double seconds = 0.3) {
        engine::DeviceScope on(device);
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            device.Step(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    /// Signs in (making the account) and logs the cloud in as it; gives the user id.
    std::string LogIn(const std::string& name) {
        bool done = false;
        auto& services = engine::ServicesClient::Of(device);
        services.SignIn(name, "password1", [&](const engine::SignInResult& r) {
            EXPECT_TRUE(r.ok) << r.error;
            done = true;
        });
        StepUntil([&] { return done; });
        const engine::ServiceSession* session = services.Session();
        if (!session) return {};
        const std::string uid = session->userId;
        aws->InitCognitoLogin(uid, session->token);
        // The dataset is the player's once the login's check has run: after another player's
        // login on this phone the hub is still authorised until then.
        StepUntil([&] { return aws->isUserAuthorized && Cloud("uid") == uid; });
        return uid;
    }
    /// Runs a compulsory sync to its success.
    void Sync() {
        bool done = false;
        aws->SynchronizeCognitoData([&](services::CloudDataset&) { done = true; }, true);
        StepUntil([&] { return done; });
        aws->_syncCallback = nullptr;
    }
    std::string Cloud(const std::string& key) { return aws->playerData->Get(key).value_or("(none)"); }
    foundation::GameData& Data() { return owner->Gamedata(); }

    engine::Device device;
    engine::DeviceScope scope;
    services::AWSManager* aws = nullptr;
    foundation::DataManager* owner = nullptr;
};

class AWSManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Start("127.0.0.1", 0)) << host_.Error();
        address_ = "http://127.0.0.1:" + std::to_string(host_.Port());
    }

    TempFolder data_;
    server::services::ServicesHost host_{{.dataFolder = data_.Path(), .quickPasswordHashes = true}};
    std::string address_;
    TempFolder phoneProfile_, tabletProfile_, thirdProfile_;
};

TEST_F(AWSManagerTest, TheFirstLoginUploadsAndASecondDeviceOfTheAccountGetsTheProgress) {
    std::string uid;
    {
        CloudPhone phone(phoneProfile_.Path(), address_);
        phone.Data().SetCash(4321);
        phone.Data().SetKills(17);
        uid = phone.LogIn("Ada");
        EXPECT_EQ(phone.Cloud("uid"), uid);
        // The upload's own sync reaches the server.
        phone.Settle();
        EXPECT_EQ(phone.device.Prefs().GetInt("syncSuccess"), 1);
        EXPECT_EQ(phone.Cloud("kill"), "17");
        EXPECT_FALSE(phone.aws->IdentityIdText().empty());
    }
    CloudPhone tablet(tabletProfile_.Path(), address_);
    EXPECT_NE(tablet.Data().Cash(), 4321);
    EXPECT_EQ(tablet.LogIn("Ada"), uid);
    EXPECT_EQ(tablet.Data().Cash(), 4321);
    EXPECT_EQ(tablet.Data().Kills(), 17);

    // The phone started again applies its local copy at once, with no sync.
    CloudPhone again(phoneProfile_.Path(), address_);
    again.Data().SetCash(1);
    auto& services = engine::ServicesClient::Of(again.device);
    again.aws->InitCognitoLogin(services.Session()->userId, services.Session()->token);
    EXPECT_TRUE(again.aws->isUserAuthorized);
    EXPECT_EQ(again.Data().Cash(), 4321);
}

TEST_F(AWSManagerTest, AConflictKeepsTheCloudsValue) {
    CloudPhone phone(phoneProfile_.Path(), address_);
    phone.LogIn("Ada");
    phone.Settle();
    CloudPhone tablet(tabletProfile_.Path(), address_);
    tablet.LogIn("Ada");

    {
        engine::DeviceScope on(phone.device);
        phone.Data().SetGold(777);  // mirrored; its throttled sync waits
        phone.Sync();
    }
    tablet.Data().SetGold(5);
    tablet.Sync();
    tablet.Settle();  // the refresh runs on the next turn of the main thread
    EXPECT_EQ(tablet.Data().Gold(), 777);
    EXPECT_EQ(tablet.Cloud("gold"), "777");
}

TEST_F(AWSManagerTest, AChangeIsSyncedOnlyOnceTheIntervalHasPassedAndNeverDuringALanGame) {
    CloudPhone phone(phoneProfile_.Path(), address_);
    phone.LogIn("Ada");
    phone.Settle();
    const engine::TimeSpan offset(phone.device.Time().UtcOffsetTicks());
    auto storeLastSync = [&](double minutesAgo) {
        const std::int64_t packed = engine::DateTime::Now().AddMinutes(-minutesAgo).ToBinary(offset);
        phone.owner->SaveData<std::string>(std::to_string(packed), "lastSyncTime", false);
        return std::to_string(packed);
    };
    auto lastSync = [&] { return phone.owner->LoadData<std::string>("lastSyncTime", false); };

    const std::string at2880 = storeLastSync(2880.5);
    phone.Data().SetGold(11);
    EXPECT_EQ(lastSync(), at2880);
    EXPECT_EQ(phone.Cloud("gold"), "11");  // put at once, synced later

    storeLastSync(2881.2);
    phone.Data().SetGold(12);
    EXPECT_NE(lastSync(), at2880);
    phone.Settle();

    // While a LAN game runs a change is not synced, yet the interval starts again; a compulsory
    // sync still runs.
    auto& lan = engine::lan::LanServer::Of(phone.device);
    ASSERT_TRUE(lan.Listen(0, "127.0.0.1"));
    const std::string before = storeLastSync(3000);
    phone.Data().SetGold(13);
    EXPECT_NE(lastSync(), before);
    phone.Settle();
    {
        CloudPhone tablet(tabletProfile_.Path(), address_);
        tablet.LogIn("Ada");
        EXPECT_EQ(tablet.Data().Gold(), 12);
    }
    phone.Sync();
    lan.Shutdown();
    CloudPhone tablet(thirdProfile_.Path(), address_);
    tablet.LogIn("Ada");
    EXPECT_EQ(tablet.Data().Gold(), 13);
}

TEST_F(AWSManagerTest, AnotherPlayerOnThePhoneStartsFromNothingAndTheFirstGetsTheirsBack) {
    CloudPhone phone(phoneProfile_.Path(), address_);
    phone.Data().SetCash(4321);
    const std::string ada = phone.LogIn("Ada");
    phone.Settle();
    std::vector<std::string> newcomers;
    phone.aws->newUserLoggedIn.Add([&](const std::string& uid) { newcomers.push_back(uid); });

    const std::string bob = phone.LogIn("Bob");
    EXPECT_EQ(newcomers, std::vector<std::string>{bob});
    EXPECT_EQ(phone.Cloud("uid"), bob);
    EXPECT_NE(phone.Data().Cash(), 4321) << "Ada's progress stays hers";
    phone.Data().SetCash(50);
    phone.Sync();

    // Ada returns: her dataset comes down, untouched by Bob's.
    EXPECT_EQ(phone.LogIn("Ada"), ada);
    EXPECT_EQ(newcomers.size(), 2u);
    EXPECT_EQ(phone.Cloud("uid"), ada);
    EXPECT_EQ(phone.Data().Cash(), 4321);
}

TEST_F(AWSManagerTest, LogoutForgetsTheDatasetAndTheNextLoginChecksAgain) {
    CloudPhone phone(phoneProfile_.Path(), address_);
    phone.LogIn("Ada");
    phone.Settle();
    phone.aws->PlayerLoggedOut();
    EXPECT_FALSE(phone.aws->isUserAuthorized);
    EXPECT_FALSE(phone.device.Prefs().HasKey("syncSuccess"));
    EXPECT_EQ(phone.Cloud("uid"), "(none)");
    EXPECT_TRUE(phone.aws->playerData->Records().empty());
    phone.Data().SetGold(3);
    EXPECT_EQ(phone.Cloud("gold"), "(none)");  // no mirror while logged out
}

TEST_F(AWSManagerTest, NoSyncStartsWhileTheSocialNetworkIsLoggedOut) {
    CloudPhone phone(phoneProfile_.Path(), address_);
    phone.LogIn("Ada");
    phone.Settle();
    // The cloud keeps its login while the social network's is gone, as when the token expired.
    engine::ServicesClient::Of(phone.device).DropSession();
    bool synced = false;
    phone.aws->SynchronizeCognitoData([&](services::CloudDataset&) { synced = true; }, true);
    EXPECT_FALSE(phone.aws->_synchronizationStarted);
    phone.Settle();
    EXPECT_FALSE(synced);
}

TEST_F(AWSManagerTest, TheGlobalRankCountsTheDevicesWithMoreKills) {
    auto rankWith = [&](const std::filesystem::path& profile, int kills) {
        CloudPhone phone(profile, address_);
        phone.Data().SetKills(kills);
        phone.aws->updateLeaderboard(std::to_string(kills));
        phone.Settle();
        phone.aws->GetGlobalRank();
        phone.StepUntil([&] { return phone.owner->currentGlobalRank != 0; });
        return phone.owner->currentGlobalRank;
    };
    EXPECT_EQ(rankWith(phoneProfile_.Path(), 10), 1);
    EXPECT_EQ(rankWith(tabletProfile_.Path(), 30), 1);
    EXPECT_EQ(rankWith(thirdProfile_.Path(), 10), 2);  // equal kills share the rank
    EXPECT_EQ(rankWith(phoneProfile_.Path(), 40), 1);  // a later put replaces, never adds
    EXPECT_EQ(rankWith(thirdProfile_.Path(), 10), 3);

    // Without a server the rank stays as it was.
    CloudPhone offline(thirdProfile_.Path(), "");
    offline.owner->currentGlobalRank = 3;
    offline.aws->GetGlobalRank();
    offline.Settle(0.2);
    EXPECT_EQ(offline.owner->currentGlobalRank, 3);
}

TEST_F(AWSManagerTest, ARoundsStatisticsGoUpAsOneItemOfTheDevice) {
    CloudPhone phone(phoneProfile_.Path(), address_);
    phone.aws->UpdateStats("12", "3", "4", "150", "25", "2", "AK-47");
    phone.aws->UpdateStats("13", "0", "4", "160", "25", "2", "AK-47");
    phone.Settle(0.5);
    server::services::Database store(data_.Path() / "services.db");
    auto use = store.Lock();
    // The two puts travel side by side: the store may have taken them in either order.
    auto rows = use.Prepare("SELECT uid, round, kills, cash, gold, diamond, level, gun FROM statistics ORDER BY round");
    ASSERT_TRUE(rows.Step()) << "the server took the item";
    EXPECT_EQ(rows.Text(0), phone.device.DeviceId());
    EXPECT_EQ(rows.Int(1), 12);
    EXPECT_EQ(rows.Int(2), 3);
    EXPECT_EQ(rows.Int(3), 150);
    EXPECT_EQ(rows.Int(4), 25);
    EXPECT_EQ(rows.Int(5), 2);
    EXPECT_EQ(rows.Int(6), 4);
    EXPECT_EQ(rows.Text(7), "AK-47");
    ASSERT_TRUE(rows.Step()) << "one item a round, never replaced";
    EXPECT_EQ(rows.Int(1), 13);
    EXPECT_EQ(rows.Int(3), 160);
    EXPECT_FALSE(rows.Step());
}

}  // namespace

}  // namespace aws_manager_test
