// Push on the device: one token per profile, bound to whoever signs in, and each message handed
// to the game once and in order, also when the handler comes late or the game restarts.

#include "engine/online/push_messaging.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/online/services_client.h"
#include "engine/storage/temp_folder.h"
#include "server/services/push.h"
#include "server/services/services_host.h"

namespace push_messaging_test {

namespace {

using namespace engine;

// Runs a services host and starts devices that all share one profile folder, so a second Start
// acts as a restart. Messages are put into the host's database directly, and the device has to
// fetch them while it is stepped.
class PushMessagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Start("127.0.0.1", 0)) << host_.Error();
        address_ = "http://127.0.0.1:" + std::to_string(host_.Port());
    }

    std::unique_ptr<Device> Start() {
        auto device = std::make_unique<Device>(DeviceOptions{.profile = profile_.Path()});
        ServicesClient::Of(*device).SetAddress(address_);
        return device;
    }
    /// Steps the device until `done` holds or ten seconds pass.
    template <class F>
    static bool StepUntil(Device& device, F done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            device.Step(0.05f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more instead of assuming a timeout, so a condition met by the very last step
        // still counts.
        return done();
    }
    /// Steps the device for half a second of wall time, several polls' worth of its own.
    static void Run(Device& device) {
        // With a pause of 2 milliseconds between steps, this allows up to about 250 steps of 0.05
        // seconds, some 12 seconds of device time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        StepUntil(device, [&] { return std::chrono::steady_clock::now() >= end; });
    }
    void SignIn(Device& device, const std::string& name) {
        bool done = false;
        ServicesClient::Of(device).SignIn(name, "password1", [&](const SignInResult& r) {
            EXPECT_TRUE(r.ok) << r.error;
            done = true;
        });
        ASSERT_TRUE(StepUntil(device, [&] { return done; }));
    }
    void PushToUser(const std::string& uid, const server::services::PushData& data) {
        // Opens the same database file that the running host uses and queues the message there,
        // without a request to the host.
        server::services::Database db(data_.Path() / "services.db");
        server::services::PushQueue(db).ToUser(uid, data);
    }

    // Declared before host_, which takes its path, and so destroyed after it.
    TempFolder data_;
    server::services::ServicesHost host_{{.dataFolder = data_.Path(), .quickPasswordHashes = true}};
    std::string address_;
    TempFolder profile_;
};

TEST_F(PushMessagingTest, MessagesForTheSignedInPlayerArriveInOrderOnceAndEvenBeforeAHandlerIsSet) {
    // Both outlive the first device, because the part after the restart needs them.
    std::string token, uid;
    {
        auto device = Start();
        SignIn(*device, "Ada");
        uid = ServicesClient::Of(*device).Session()->userId;
        auto& push = PushMessaging::Of(*device);
        int tokens = 0;
        push.onTokenReceived = [&](const std::string& t) {
            token = t;
            ++tokens;
        };
        ASSERT_TRUE(StepUntil(*device, [&] { return !token.empty(); }));
        EXPECT_EQ(push.Token(), token);
        Run(*device);  // bound meanwhile
        // Tying the token to the signed-in player must not raise it a second time.
        EXPECT_EQ(tokens, 1);

        PushToUser(uid, {{"cash", "500"}, {"title", "Hi"}});
        PushToUser(uid, {{"gold", "5"}});
        std::vector<PushData> got;
        // Fetched with no handler, they wait for one.
        Run(*device);
        // Set only after the messages were queued and the device had time to fetch them; both must
        // still arrive, in the order they were sent.
        push.onMessageReceived = [&](const PushData& d) { got.push_back(d); };
        ASSERT_TRUE(StepUntil(*device, [&] { return got.size() >= 2; }));
        EXPECT_EQ(got[0], (PushData{{"cash", "500"}, {"title", "Hi"}}));
        EXPECT_EQ(got[1], (PushData{{"gold", "5"}}));
        // Gives the device time for further polls, any of which would show a message handed over
        // twice.
        Run(*device);
        EXPECT_EQ(got.size(), 2u);
        EXPECT_TRUE(device->Faults().empty());
    }
    // Restarted on the same profile: the same token, raised again, and nothing handed over twice.
    auto device = Start();
    // The test does not sign in again, so the next push arrives only if the player's tie to this
    // profile outlasted the restart.
    auto& push = PushMessaging::Of(*device);
    std::string again;
    std::vector<PushData> got;
    push.onTokenReceived = [&](const std::string& t) { again = t; };
    push.onMessageReceived = [&](const PushData& d) { got.push_back(d); };
    PushToUser(uid, {{"diamond", "1"}});
    ASSERT_TRUE(StepUntil(*device, [&] { return !got.empty(); }));
    // There is no separate wait for the token, so it must have been raised by the time the first
    // message arrived.
    EXPECT_EQ(again, token);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (PushData{{"diamond", "1"}}));
}

TEST_F(PushMessagingTest, SigningOutStopsTheAccountsMessagesAndADownServerHurtsNothing) {
    auto device = Start();
    SignIn(*device, "Bob");
    const std::string uid = ServicesClient::Of(*device).Session()->userId;
    auto& push = PushMessaging::Of(*device);
    std::vector<PushData> got;
    push.onMessageReceived = [&](const PushData& d) { got.push_back(d); };
    PushToUser(uid, {{"cash", "1"}});
    // Shows that messages do arrive while signed in; otherwise the silence after signing out would
    // prove nothing.
    ASSERT_TRUE(StepUntil(*device, [&] { return got.size() == 1; }));

    ServicesClient::Of(*device).SignOut();
    // Leaves time for the sign-out to take effect at the services before the next message is
    // queued.
    Run(*device);
    PushToUser(uid, {{"cash", "2"}});
    Run(*device);
    EXPECT_EQ(got.size(), 1u);

    host_.Stop();
    Run(*device);
    // The token belongs to the profile and not to the session, so neither signing out nor losing
    // the server clears it.
    EXPECT_FALSE(push.Token().empty());
    EXPECT_TRUE(device->Faults().empty());
}

}  // namespace

}  // namespace push_messaging_test
