// The cloud's client side against the real services on loopback: the local copy outlives the
// device, one account's dataset reaches its second device, a conflict is handed to the game,
// and an expired login is reported in the words the game looks for.

#include "engine/online/cloud_sync.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/online/cloud_tables.h"
#include "engine/online/services_client.h"
#include "engine/online/services_remote_config.h"
#include "engine/storage/temp_folder.h"
#include "server/services/services_host.h"

namespace cloud_sync_test {

namespace {

using namespace engine;

// Runs a services host and lets each test start devices against it. Two profile folders stand for
// two devices; starting a device twice on the same folder acts as a restart.
class CloudSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, so the address can be built only after Start
        // has succeeded.
        ASSERT_TRUE(host_.Start("127.0.0.1", 0)) << host_.Error();
        address_ = "http://127.0.0.1:" + std::to_string(host_.Port());
    }

    // Steps the device until the condition holds, since answers reach the game through its frames.
    // The ten seconds are wall time, apart from the 0.016 seconds of device time in each step. On
    // a timeout ASSERT_TRUE leaves only this helper: the failure is recorded and the caller goes
    // on.
    template <class Done>
    static void StepUntil(Device& device, Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            device.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done());
    }
    std::unique_ptr<Device> Start(const TempFolder& profile) {
        auto device = std::make_unique<Device>(DeviceOptions{.profile = profile.Path()});
        ServicesClient::Of(*device).SetAddress(address_);
        return device;
    }
    /// Signs the device in and adds the login to its cloud credentials.
    void LogIn(Device& device, const std::string& name) {
        bool done = false;
        // The callback writes to a local by reference, so the wait below has to see it run before
        // this method returns.
        ServicesClient::Of(device).SignIn(name, "password1", [&](const SignInResult& r) {
            EXPECT_TRUE(r.ok) << r.error;
            done = true;
        });
        StepUntil(device, [&] { return done; });
        // Signing in does not fill the cloud credentials by itself here; the session's token is
        // handed over as a separate step.
        CloudSync::Of(device).Credentials().AddLogin(ServicesClient::Of(device).Session()->token);
    }
    /// Synchronises and gives the failure message, empty on success.
    std::string Sync(Device& device, CloudDataset& data) {
        // Stays unset until a handler runs, which keeps "not finished" apart from the empty text
        // that means success.
        std::optional<std::string> outcome;
        // Replaces any success and failure handlers the test had set, but leaves onSyncConflict
        // alone, so a test can set that one first and then call Sync.
        data.onSyncSuccess = [&](CloudDataset&) { outcome = ""; };
        data.onSyncFailure = [&](CloudDataset&, const std::string& message) { outcome = message; };
        data.SynchronizeOnConnectivity();
        StepUntil(device, [&] { return outcome.has_value(); });
        // Both handlers refer to the local outcome and must not stay on the dataset after this
        // method returns.
        data.onSyncSuccess = nullptr;
        data.onSyncFailure = nullptr;
        // After a timeout this gives a text that is not empty, so a caller expecting success fails
        // too.
        return outcome.value_or("no outcome");
    }

    // Has to be declared before host_, which takes its path when constructed. Members are
    // destroyed in reverse order, so the host is gone before its folder is.
    TempFolder data_;
    server::services::ServicesHost host_{{.dataFolder = data_.Path(), .quickPasswordHashes = true}};
    std::string address_;
    TempFolder phoneProfile_, tabletProfile_;
};

TEST_F(CloudSyncTest, APutIsOnDiskWhenItReturnsAndTheNextStartReadsIt) {
    {
        // The device lives only in this block and nothing is synchronised, so what the second
        // device reads can come only from the profile folder.
        auto phone = Start(phoneProfile_);
        auto data = CloudSync::Of(*phone).OpenOrCreateDataset("PlayerDatabase");
        data->Put("cash", "500");
        data->Put("empty", "");
        // Opening a dataset that is already open gives the same object, not a second copy.
        EXPECT_EQ(CloudSync::Of(*phone).OpenOrCreateDataset("PlayerDatabase"), data);
    }
    auto phone = Start(phoneProfile_);
    auto data = CloudSync::Of(*phone).OpenOrCreateDataset("PlayerDatabase");
    EXPECT_EQ(data->Get("cash"), "500");
    // Get gives an empty text both for a stored empty value and for a missing key; only Has tells
    // them apart.
    EXPECT_TRUE(data->Has("empty"));
    EXPECT_FALSE(data->Has("gold"));
    EXPECT_EQ(data->Get("gold"), "");
    ASSERT_EQ(data->Records().size(), 2u);
    // A record that was never synchronised is still marked as changed after the restart, so a
    // later sync knows to send it.
    EXPECT_TRUE(data->Records()[0].dirty);

    data->DeleteLocalData();
    EXPECT_TRUE(CloudSync::Of(*phone).OpenOrCreateDataset("PlayerDatabase")->Records().empty());
}

TEST_F(CloudSyncTest, OneAccountsProgressReachesItsSecondDeviceInsideTheSuccessHandler) {
    auto phone = Start(phoneProfile_), tablet = Start(tabletProfile_);
    LogIn(*phone, "Ada");
    auto phoneData = CloudSync::Of(*phone).OpenOrCreateDataset("PlayerDatabase");
    phoneData->Put("uid", "7");
    phoneData->Put("kill", "12");
    EXPECT_EQ(Sync(*phone, *phoneData), "");
    // A successful sync clears the mark that Put had set.
    EXPECT_FALSE(phoneData->Records()[0].dirty);

    LogIn(*tablet, "Ada");
    auto tabletData = CloudSync::Of(*tablet).OpenOrCreateDataset("PlayerDatabase");
    std::string uidSeen;
    int successes = 0;
    tabletData->onSyncSuccess = [&](CloudDataset& d) {
        // Counting the successes stops the handler from asking for syncs for ever: the first asks
        // for one more, the second only counts.
        if (++successes == 1) {
            uidSeen = d.Get("uid");
            d.SynchronizeOnConnectivity();  // a sync asked from inside the handler runs too
        }
    };
    tabletData->SynchronizeOnConnectivity();
    // If the sync asked for inside the handler were dropped, the count would stay at 1 and this
    // wait would time out.
    StepUntil(*tablet, [&] { return successes == 2; });
    EXPECT_EQ(uidSeen, "7");
    EXPECT_EQ(tabletData->Get("kill"), "12");
    EXPECT_FALSE(CloudSync::Of(*tablet).Credentials().GetCachedIdentityId().empty());
    // Both devices signed in to the same account, so they must end up with the same identity,
    // which is what lets them share the dataset.
    EXPECT_EQ(CloudSync::Of(*tablet).Credentials().GetCachedIdentityId(),
              CloudSync::Of(*phone).Credentials().GetCachedIdentityId());
    EXPECT_TRUE(CloudSync::Of(*tablet).Credentials().GetCachedIdentityId().starts_with("us-east-2:"));
}

TEST_F(CloudSyncTest, ARecordChangedOnBothDevicesGoesToTheConflictHandler) {
    auto phone = Start(phoneProfile_), tablet = Start(tabletProfile_);
    LogIn(*phone, "Ada");
    LogIn(*tablet, "Ada");
    auto phoneData = CloudSync::Of(*phone).OpenOrCreateDataset("PlayerDatabase");
    auto tabletData = CloudSync::Of(*tablet).OpenOrCreateDataset("PlayerDatabase");
    phoneData->Put("cash", "100");
    ASSERT_EQ(Sync(*phone, *phoneData), "");
    // Now both devices hold cash = 100 as synchronised, the common starting point from which the
    // conflict grows.
    ASSERT_EQ(Sync(*tablet, *tabletData), "");

    phoneData->Put("cash", "300");
    ASSERT_EQ(Sync(*phone, *phoneData), "");
    // The phone has already sent 300, so this change to 900 clashes with a newer remote record.
    // Gold is changed on the tablet alone and must not be reported.
    tabletData->Put("cash", "900");
    tabletData->Put("gold", "4");
    std::vector<SyncConflict> seen;
    tabletData->onSyncConflict = [&](CloudDataset& d, std::vector<SyncConflict>& conflicts) {
        // Copied because the list belongs to the sync and is looked at after it has ended.
        seen = conflicts;
        std::vector<DatasetRecord> resolved;
        for (const SyncConflict& c : conflicts) resolved.push_back(c.ResolveWithRemoteRecord());
        // The handler decides by giving one record for each conflict, here the remote one;
        // returning true then lets the synchronisation go on.
        d.Resolve(resolved);
        return true;
    };
    ASSERT_EQ(Sync(*tablet, *tabletData), "");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].local.value, "900");
    EXPECT_EQ(seen[0].remote.value, "300");
    EXPECT_EQ(tabletData->Get("cash"), "300");
    // The change that did not conflict went up.
    ASSERT_EQ(Sync(*phone, *phoneData), "");
    EXPECT_EQ(phoneData->Get("gold"), "4");
    EXPECT_EQ(phoneData->Get("cash"), "300");

    // A handler that stops the synchronisation fails it and pushes nothing.
    phoneData->Put("cash", "1");
    // The phone syncs first, so the tablet's next change again meets a newer remote record.
    ASSERT_EQ(Sync(*phone, *phoneData), "");
    tabletData->Put("cash", "2");
    tabletData->onSyncConflict = [](CloudDataset&, std::vector<SyncConflict>&) { return false; };
    EXPECT_NE(Sync(*tablet, *tabletData), "");
    EXPECT_EQ(tabletData->Get("cash"), "1");
}

TEST_F(CloudSyncTest, AnExpiredLoginAndAMissingServerFailOnALaterFrame) {
    auto phone = Start(phoneProfile_);
    // No sign-in gave out this token, so the services turn it down, and the failure must carry the
    // words checked below.
    CloudSync::Of(*phone).Credentials().AddLogin("0123456789abcdef");
    auto data = CloudSync::Of(*phone).OpenOrCreateDataset("PlayerDatabase");
    EXPECT_NE(Sync(*phone, *data).find("credentials have already expired"), std::string::npos);

    CloudSync::Of(*phone).Credentials().RemoveLogin();
    ServicesClient::Of(*phone).SetAddress("");
    bool failed = false;
    // Set directly instead of through Sync, which would hide whether the handler ran inside the
    // call or on a later frame.
    data->onSyncFailure = [&](CloudDataset&, const std::string&) { failed = true; };
    data->SynchronizeOnConnectivity();
    // A failure known at once still waits for a frame, so a caller can finish its own work after
    // asking for the sync.
    EXPECT_FALSE(failed);
    StepUntil(*phone, [&] { return failed; });
}

TEST_F(CloudSyncTest, AFailureHandlerMayOpenTheDatasetAnewInPlaceOfTheOneThatFailed) {
    auto phone = Start(phoneProfile_);
    CloudSync::Of(*phone).Credentials().AddLogin("0123456789abcdef");
    auto data = CloudSync::Of(*phone).OpenOrCreateDataset("PlayerDatabase");
    std::shared_ptr<CloudDataset> reopened;
    // As the game does after an expired login: the failed dataset is closed and let go, and the
    // same one opened anew, all inside the handler.
    data->onSyncFailure = [&](CloudDataset& failed, const std::string&) {
        failed.Dispose();
        // Lets go of the test's own pointer while the dataset's handler is still running. The code
        // that called it has to keep the dataset and this closure alive, because the next
        // statement still uses what the closure captured.
        data.reset();
        reopened = CloudSync::Of(*phone).OpenOrCreateDataset("PlayerDatabase");
    };
    data->SynchronizeOnConnectivity();
    StepUntil(*phone, [&] { return reopened != nullptr; });
    // Gives the device one more frame after the handler has returned, before the reopened dataset
    // is used.
    phone->Step(0.016f);
    // The login is unchanged, so the reopened dataset fails in the same words; what counts is that
    // it still works and reports at all.
    EXPECT_NE(Sync(*phone, *reopened).find("credentials have already expired"), std::string::npos);
}

TEST_F(CloudSyncTest, AnAnonymousDeviceSyncsItsOwnDatasetAndItGoesUpWithTheFirstLogin) {
    auto phone = Start(phoneProfile_);
    auto data = CloudSync::Of(*phone).OpenOrCreateDataset("PlayerDatabase");
    data->Put("gp", "3");
    ASSERT_EQ(Sync(*phone, *data), "");
    // Kept to show below that signing in replaces the anonymous identity.
    const std::string anonymous = CloudSync::Of(*phone).Credentials().GetCachedIdentityId();
    LogIn(*phone, "Ada");
    // Nothing was put since the anonymous sync, so gp can reach the tablet only if the login sends
    // records that had already gone up once.
    ASSERT_EQ(Sync(*phone, *data), "");
    EXPECT_NE(CloudSync::Of(*phone).Credentials().GetCachedIdentityId(), anonymous);

    auto tablet = Start(tabletProfile_);
    LogIn(*tablet, "Ada");
    auto tabletData = CloudSync::Of(*tablet).OpenOrCreateDataset("PlayerDatabase");
    ASSERT_EQ(Sync(*tablet, *tabletData), "");
    EXPECT_EQ(tabletData->Get("gp"), "3");
    CloudSync::Of(*tablet).Credentials().ClearCredentials();
    EXPECT_EQ(CloudSync::Of(*tablet).Credentials().GetCachedIdentityId(), "");
}

TEST_F(CloudSyncTest, TablesPutAndCountAsTheDevice) {
    auto phone = Start(phoneProfile_);
    auto& tables = CloudTables::Of(*phone);
    // An empty error means success, so an optional is needed to tell that from no answer yet.
    std::optional<std::string> put;
    tables.PutItem("leaderboard",
                   {{"uid", TableValue::S("dev1")}, {"gametitle", TableValue::S("q")}, {"kills", TableValue::N("8")}},
                   [&](const std::string& error) { put = error; });
    StepUntil(*phone, [&] { return put.has_value(); });
    EXPECT_EQ(*put, "");
    std::optional<std::int64_t> count;
    // The condition names its values by placeholders, filled in from the map. Numbers travel as
    // text but compare as numbers: the stored 8 is above 3, so one item counts.
    const TableCountQuery query{"leaderboard",
                                "gametitle-kills-index",
                                "gametitle = :v_hash and kills > :v_range",
                                {{":v_hash", TableValue::S("q")}, {":v_range", TableValue::N("3")}}};
    tables.Count(query, [&](std::int64_t n, const std::string&) { count = n; });
    StepUntil(*phone, [&] { return count.has_value(); });
    EXPECT_EQ(*count, 1);
    TableCountQuery other = query;
    // Leaves out the gametitle part of the condition; such a query is refused with a count of -1
    // and an error text.
    other.condition = "kills > :v_range";
    std::string error;
    // Without this the wait below would end at once on the 1 left from the first query.
    count.reset();
    tables.Count(other, [&](std::int64_t n, const std::string& e) {
        count = n;
        error = e;
    });
    StepUntil(*phone, [&] { return count.has_value(); });
    EXPECT_EQ(*count, -1);
    EXPECT_NE(error, "");
}

TEST_F(CloudSyncTest, RemoteValuesComeFromTheServicesAsTexts) {
    TempFolder folder;
    const auto file = folder.Path() / "remote.json";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the host starts.
    std::ofstream(file) << R"({"CognitoSyncTime": 5, "version_update": "1"})";
    server::services::ServicesHost host({.dataFolder = folder.Path() / "data", .remoteConfigFile = file});
    ASSERT_TRUE(host.Start("127.0.0.1", 0));
    auto phone = Start(phoneProfile_);
    // Start pointed the device at the fixture's host; this turns it to the one that has the remote
    // values file.
    ServicesClient::Of(*phone).SetAddress("http://127.0.0.1:" + std::to_string(host.Port()));
    std::optional<RemoteConfigSource::Result> got;
    // The source object is a temporary too and is gone before the answer comes, so a fetch under
    // way must not depend on it.
    ServicesRemoteConfig(*phone).Fetch([&](RemoteConfigSource::Result r) { got = std::move(r); });
    StepUntil(*phone, [&] { return got.has_value(); });
    ASSERT_TRUE(got->ok) << got->error;
    // The file holds 5 as a number and "1" as a text; both arrive as texts.
    EXPECT_EQ(got->values, (std::map<std::string, std::string>{{"CognitoSyncTime", "5"}, {"version_update", "1"}}));
}

}  // namespace

}  // namespace cloud_sync_test
