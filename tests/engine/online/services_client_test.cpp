// The game's side of signing in, against the real services on loopback: the sign-in is kept
// across restarts, every request carries it, and a password never goes out in the clear.

#include "engine/online/services_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/storage/temp_folder.h"
#include "server/services/services_host.h"

namespace services_client_test {

namespace {

using namespace engine;

// Signs players in through ServicesClient against a ServicesHost running in the same process, and
// checks what the client keeps, sends and refuses to send. Answers come through callbacks that run
// while the device is stepped, so the helpers start a request, step until the callback has filled
// an optional, and hand back its value. The sign-in is kept in the device's profile folder, so two
// devices opened one after the other on `profile_` share it. The host's address must be set on
// each new device before it can reach the host.
class ServicesClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, so the address can be built only after Start
        // has succeeded.
        ASSERT_TRUE(host_.Start("127.0.0.1", 0)) << host_.Error();
        address_ = "http://127.0.0.1:" + std::to_string(host_.Port());
    }

    // Returns void because ASSERT_TRUE needs that. A timeout of ten seconds leaves just this
    // helper, not the calling test, so callers must still cope with an empty `got`.
    template <class T>
    static void StepUntil(Device& device, const std::optional<T>& got) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!got && std::chrono::steady_clock::now() < giveUp) {
            device.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(got.has_value());
    }
    SignInResult SignIn(Device& device, const std::string& name, const std::string& password) {
        std::optional<SignInResult> got;
        ServicesClient::Of(device).SignIn(name, password, [&](const SignInResult& r) { got = r; });
        StepUntil(device, got);
        // After a timeout this gives a default result instead of reading an empty optional.
        return got.value_or(SignInResult{});
    }
    HttpResponse Get(Device& device, const char* path) {
        std::optional<HttpResponse> got;
        ServicesClient::Of(device).Send({.url = path}, [&](const HttpResponse& r) { got = r; });
        StepUntil(device, got);
        return got.value_or(HttpResponse{});
    }

    // Declared before `host_`, whose initializer reads its path. Members are destroyed in reverse,
    // so the host is gone before its folder is.
    TempFolder data_;
    server::services::ServicesHost host_{{.dataFolder = data_.Path(), .quickPasswordHashes = true}};
    std::string address_;
    TempFolder profile_;
};

TEST_F(ServicesClientTest, ASignInIsKeptAcrossARestartAndSignsEveryRequest) {
    std::string uid;
    {
        // The scope ends the first device before the second one opens the same profile, which
        // stands for the restart.
        Device device({.profile = profile_.Path()});
        auto& services = ServicesClient::Of(device);
        services.SetAddress(address_);
        EXPECT_FALSE(services.SignedIn());
        const auto result = SignIn(device, "Ada", "secret1");
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(result.created);
        ASSERT_TRUE(services.SignedIn());
        uid = services.Session()->userId;
        EXPECT_EQ(services.Session()->name, "Ada");
    }
    Device device({.profile = profile_.Path()});
    auto& services = ServicesClient::Of(device);
    services.SetAddress(address_);
    ASSERT_TRUE(services.SignedIn());  // readable at once, before any request
    EXPECT_EQ(services.Session()->userId, uid);
    const auto me = Get(device, "/auth/me");
    EXPECT_EQ(me.status, 200);
    EXPECT_NE(me.body.find(uid), std::string::npos);

    services.SignOut();
    EXPECT_FALSE(services.SignedIn());
    EXPECT_EQ(Get(device, "/auth/me").status, 401);
}

TEST_F(ServicesClientTest, ARefusedSignInSaysWhyAndKeepsNobody) {
    Device device({.profile = profile_.Path()});
    auto& services = ServicesClient::Of(device);
    services.SetAddress(address_);
    ASSERT_TRUE(SignIn(device, "Bob", "rightpass").ok);
    const auto wrong = SignIn(device, "Bob", "wrongpass");
    EXPECT_FALSE(wrong.ok);
    EXPECT_EQ(wrong.error, "Wrong password");
    EXPECT_FALSE(services.SignedIn());  // the earlier sign-in was replaced by the attempt
    // A name of one letter is under the minimum of three, so the refusal concerns the name
    // although the password is a usable one.
    EXPECT_EQ(SignIn(device, "B", "rightpass").error, "The name must be 3 to 20 letters or digits");
}

TEST_F(ServicesClientTest, ATokenTheServerNoLongerKnowsIsDropped) {
    Device device({.profile = profile_.Path()});
    auto& services = ServicesClient::Of(device);
    services.SetAddress(address_);
    ASSERT_TRUE(SignIn(device, "Cleo", "cleopass").ok);
    // Another device of the same account signs this token out on the server.
    {
        TempFolder other;
        Device second({.profile = other.Path()});
        ServicesClient::Of(second).SetAddress(address_);
        ASSERT_TRUE(SignIn(second, "Cleo", "cleopass").ok);
    }
    std::optional<HttpResponse> got;
    // Sent as a plain request and not through SignOut(), so the server ends the token while the
    // client still holds it. The 401 that follows is what makes the client drop it.
    HttpRequest signOut{.method = "POST", .url = "/auth/signout"};
    services.Send(signOut, [&](const HttpResponse& r) { got = r; });
    StepUntil(device, got);
    EXPECT_EQ(Get(device, "/auth/me").status, 401);
    EXPECT_FALSE(services.SignedIn());
}

TEST_F(ServicesClientTest, WithNoServerRequestsFailOnALaterFrame) {
    Device device({.profile = profile_.Path()});
    auto& services = ServicesClient::Of(device);
    // No address is set in this test. The flag must still be false right after Send, which shows
    // that even an immediate failure is not reported inside the call.
    bool ran = false;
    services.Send({.url = "/auth/me"}, [&](const HttpResponse& r) {
        ran = true;
        EXPECT_FALSE(r.Ok());
    });
    EXPECT_FALSE(ran);
    device.Step(0.016f);
    device.Step(0.016f);
    EXPECT_TRUE(ran);
    const auto result = SignIn(device, "Dora", "dorapass");
    EXPECT_FALSE(result.ok);
}

TEST(ServicesClientPasswords, GoOnlyOverTlsOrToThisMachine) {
    // Plain http passes just for loopback hosts, in name, IPv4 or IPv6 form. The host that merely
    // begins with the loopback digits is a DNS name, so comparing prefixes would wrongly accept
    // it. A private network address is still another machine.
    const std::pair<const char*, bool> cases[] = {
        {"https://games.example:5080", true}, {"http://127.0.0.1:5080", true},
        {"http://localhost", true},           {"http://[::1]:5080", true},
        {"http://127.0.0.9/", true},          {"http://games.example:5080", false},
        {"http://10.0.0.2:5080", false},      {"http://127.0.0.1.example.org", false},
        {"ftp://127.0.0.1", false},           {"", false},
    };
    for (const auto& [url, safe] : cases) EXPECT_EQ(ServicesClient::SafeForPasswords(url), safe) << url;
}

TEST_F(ServicesClientTest, APasswordIsNotSentInTheClearToAnotherMachine) {
    Device device({.profile = profile_.Path()});
    ServicesClient::Of(device).SetAddress("http://192.0.2.1:5080");  // never reached
    // The refusal comes from the client's own check of the address, so the test needs no answer
    // from that host.
    const auto result = SignIn(device, "Eve", "evespass");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "The server is not secure");
}

}  // namespace

}  // namespace services_client_test
