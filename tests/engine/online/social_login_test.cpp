// The social login over the game's own accounts, against the real services on loopback: the
// dialog signs in or creates the account, the login survives restarts, a login the server no
// longer knows is dropped while one it cannot judge is kept, and the relay ticket follows the login.

#include "engine/online/social_login.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/online/services_client.h"
#include "engine/storage/temp_folder.h"
#include "server/services/relay_tickets.h"
#include "server/services/services_host.h"

namespace social_login_test {

namespace {

using namespace engine;

// Drives SocialLogin through its whole life: Init, the dialog, the stored login, the relay ticket
// and LogOut. Each test makes its devices with NewDevice, on one shared profile folder, so a later
// device finds the login an earlier one left. LogInWith plays the part of the dialog, while tests
// that need finer control keep the LoginPrompt and submit or cancel themselves. The host can be
// stopped and started again on the same data, which separates an unreachable server from one that
// refuses a token.
const std::vector<std::string> kRead = {"public_profile", "email"};

class SocialLoginTest : public ::testing::Test {
protected:
    void SetUp() override { StartHost(); }
    // Also used to bring the server back after Stop. The new host gets the same data folder, so
    // accounts and tokens carry over, but a new free port, so devices made earlier would hold an
    // outdated address.
    void StartHost() {
        host_ = std::make_unique<server::services::ServicesHost>(server::services::ServicesSettings{
            .dataFolder = data_.Path(), .quickPasswordHashes = true, .relayTickets = tickets_});
        ASSERT_TRUE(host_->Start("127.0.0.1", 0)) << host_->Error();
        address_ = "http://127.0.0.1:" + std::to_string(host_->Port());
    }

    // Every device gets the same profile and the address of the current host. It is returned by
    // pointer so that a test can end one device and open the next.
    std::unique_ptr<Device> NewDevice() {
        auto device = std::make_unique<Device>(DeviceOptions{.profile = profile_.Path()});
        ServicesClient::Of(*device).SetAddress(address_);
        return device;
    }
    // Takes a condition instead of an optional, so tests can also wait for a ticket to appear or
    // for transfers to close.
    static void StepUntil(Device& device, const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            device.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done());
    }
    static void Init(Device& device) {
        bool ready = false;
        SocialLogin::Of(device).Init([&] { ready = true; }, nullptr);
        EXPECT_FALSE(ready);  // never inside the call
        StepUntil(device, [&] { return ready; });
    }
    /// Logs in through a dialog that types `password`, and gives the result.
    static LoginResult LogInWith(Device& device, const std::string& name, const std::string& password,
                                 std::string* dialogSaid = nullptr) {
        auto& login = SocialLogin::Of(device);
        // Everything is captured by value because the dialog stays installed after this function
        // has returned. The inner callback's copy of `prompt` keeps the prompt alive until the
        // server has answered.
        login.SetLoginDialog([=](std::shared_ptr<LoginPrompt> prompt) {
            prompt->Submit(name, password, [=](const std::string& error) {
                if (dialogSaid) *dialogSaid = error;
                // A failed attempt leaves the prompt open for another try. With nobody to type
                // again, it has to be cancelled or the login would never end.
                if (!error.empty()) prompt->Cancel();
            });
        });
        std::optional<LoginResult> got;
        login.LogInWithReadPermissions(kRead, [&](const LoginResult& r) { got = r; });
        StepUntil(device, [&] { return got.has_value(); });
        return got.value_or(LoginResult{.error = "none"});
    }

    TempFolder data_, profile_;
    // Shared with the host, so a test can check a ticket with the same object the host was given.
    std::shared_ptr<const server::services::RelayTickets> tickets_ = std::make_shared<server::services::RelayTickets>();
    std::unique_ptr<server::services::ServicesHost> host_;
    std::string address_;
};

TEST_F(SocialLoginTest, TheDialogLogsInAndTheLoginIsThereAtTheNextStart) {
    std::string uid;
    {
        auto device = NewDevice();
        auto& login = SocialLogin::Of(*device);
        Init(*device);
        EXPECT_TRUE(login.IsInitialized());
        EXPECT_FALSE(login.IsLoggedIn());
        const auto result = LogInWith(*device, "Ada", "secret1");
        EXPECT_TRUE(result.error.empty());
        EXPECT_FALSE(result.cancelled);
        ASSERT_TRUE(login.IsLoggedIn());
        const auto token = login.CurrentAccessToken();
        ASSERT_TRUE(token);
        uid = token->userId;
        // Two permissions were asked for and three are held: `user_friends` is granted as well.
        EXPECT_EQ(token->permissions, (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    }
    auto device = NewDevice();
    auto& login = SocialLogin::Of(*device);
    EXPECT_TRUE(login.IsLoggedIn());  // readable before Init ends, from the profile
    Init(*device);
    ASSERT_TRUE(login.IsLoggedIn());
    EXPECT_EQ(login.CurrentAccessToken()->userId, uid);

    // Granted already: the dialog is not shown and the answer comes on a later frame.
    bool shown = false, done = false;
    login.SetLoginDialog([&](std::shared_ptr<LoginPrompt>) { shown = true; });
    login.LogInWithReadPermissions(kRead, [&](const LoginResult& r) {
        done = true;
        EXPECT_TRUE(r.error.empty() && !r.cancelled);
    });
    EXPECT_FALSE(done);
    StepUntil(*device, [&] { return done; });
    EXPECT_FALSE(shown);
}

TEST_F(SocialLoginTest, AWrongPasswordIsShownInTheDialogWhichThenTriesAgain) {
    auto device = NewDevice();
    Init(*device);
    ASSERT_TRUE(LogInWith(*device, "Bob", "rightpass").error.empty());
    // Logging out first makes the next login need the dialog again, since a login already granted
    // would be answered without it.
    SocialLogin::Of(*device).LogOut();

    std::shared_ptr<LoginPrompt> prompt;
    SocialLogin::Of(*device).SetLoginDialog([&](std::shared_ptr<LoginPrompt> p) { prompt = p; });
    std::optional<LoginResult> result;
    SocialLogin::Of(*device).LogInWithReadPermissions(kRead, [&](const LoginResult& r) { result = r; });
    // The dialog is called inside LogInWithReadPermissions, so the prompt is there without a step.
    // The result is what comes later.
    ASSERT_TRUE(prompt);
    std::optional<std::string> said;
    prompt->Submit("Bob", "wrongpass", [&](const std::string& e) { said = e; });
    StepUntil(*device, [&] { return said.has_value(); });
    EXPECT_EQ(*said, "Wrong password");
    EXPECT_FALSE(prompt->Finished());
    EXPECT_FALSE(result);

    // Cleared so that the check for an empty text below can only be met by the second attempt's
    // answer. An empty text means success, while an optional never filled would not compare equal
    // to it.
    said.reset();
    prompt->Submit("Bob", "rightpass", [&](const std::string& e) { said = e; });
    StepUntil(*device, [&] { return result.has_value(); });
    EXPECT_EQ(said, "");
    EXPECT_TRUE(prompt->Finished());
    EXPECT_TRUE(SocialLogin::Of(*device).IsLoggedIn());
}

TEST_F(SocialLoginTest, ACancelEndsTheLoginEvenWhenTheServerAcceptsLater) {
    auto device = NewDevice();
    Init(*device);
    auto& login = SocialLogin::Of(*device);
    std::shared_ptr<LoginPrompt> prompt;
    login.SetLoginDialog([&](std::shared_ptr<LoginPrompt> p) { prompt = p; });
    std::optional<LoginResult> result;
    login.LogInWithReadPermissions(kRead, [&](const LoginResult& r) { result = r; });
    // Submit accepts a null callback, for a dialog that does not want to hear the outcome.
    prompt->Submit("Cleo", "cleopass", nullptr);
    prompt->Cancel();  // before the server answers
    StepUntil(*device, [&] { return result.has_value(); });
    EXPECT_TRUE(result->cancelled);
    // Waits for the sign-in request itself to finish. Checked earlier, the login could look absent
    // just because the server's answer had not arrived yet.
    StepUntil(*device, [&] { return HttpClient::Of(*device).OpenTransfers() == 0; });
    EXPECT_FALSE(login.IsLoggedIn());

    // With no dialog installed, a login that needs one ends cancelled.
    login.SetLoginDialog(nullptr);
    result.reset();
    login.LogInWithReadPermissions(kRead, [&](const LoginResult& r) { result = r; });
    // The cancel for a missing dialog is also held back to a later frame.
    EXPECT_FALSE(result);
    StepUntil(*device, [&] { return result.has_value(); });
    EXPECT_TRUE(result->cancelled);
}

TEST_F(SocialLoginTest, AKeptLoginIsDroppedOnlyWhenTheServerRefusesIt) {
    {
        auto device = NewDevice();
        Init(*device);
        ASSERT_TRUE(LogInWith(*device, "Dora", "dorapass").error.empty());
    }
    // The server down: the login is kept.
    host_->Stop();
    std::string token;
    {
        auto device = NewDevice();
        Init(*device);
        EXPECT_TRUE(SocialLogin::Of(*device).IsLoggedIn());
        token = SocialLogin::Of(*device).CurrentAccessToken().value().tokenString;
    }
    // The token ends on the server behind the device's back.
    StartHost();
    // A client outside the device ends the token, so nothing on the device hears of it until Init
    // asks the server.
    httplib::Client direct("127.0.0.1", host_->Port());
    auto ended = direct.Post("/auth/signout", {{"Authorization", "Bearer " + token}}, "", "text/plain");
    ASSERT_TRUE(ended && ended->status == 200);
    auto device = NewDevice();
    // Before Init the login comes from the profile alone, so it still counts here although the
    // server has already ended the token.
    ASSERT_TRUE(SocialLogin::Of(*device).IsLoggedIn());
    Init(*device);
    EXPECT_FALSE(SocialLogin::Of(*device).IsLoggedIn());
}

TEST_F(SocialLoginTest, TheRelayTicketProvesTheLoggedInUserAndEndsWithTheLogin) {
    auto device = NewDevice();
    auto& login = SocialLogin::Of(*device);
    Init(*device);
    EXPECT_EQ(login.RelayTicket(), "");
    ASSERT_TRUE(LogInWith(*device, "Ewan", "ewanpass").error.empty());
    // The ticket may arrive after the login has been reported, so it is waited for separately.
    StepUntil(*device, [&] { return !login.RelayTicket().empty(); });
    const std::string uid = login.CurrentAccessToken()->userId;
    const std::string ticket = login.RelayTicket();
    // The ticket is checked for the user id it was issued to and for the present time.
    EXPECT_TRUE(tickets_->Check(uid, ticket, server::services::NowSeconds()));
    // The access token must not appear inside the ticket, or whoever is shown the ticket would
    // learn the login too.
    EXPECT_EQ(ticket.find(login.CurrentAccessToken()->tokenString), std::string::npos);

    login.LogOut();
    EXPECT_FALSE(login.IsLoggedIn());
    // The ticket is gone as soon as LogOut returns, with no step needed.
    EXPECT_EQ(login.RelayTicket(), "");
}

}  // namespace

}  // namespace social_login_test
