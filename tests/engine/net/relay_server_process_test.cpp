// This machine's relay as the game finds it: started from the game's own start-up call in a
// process of its own, never twice on one port, refusing a user whose proof is wrong, and taking
// the user id that the services of the same process vouch for.

#include "engine/net/relay_server_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/net/relay.h"
#include "engine/net/wire/services_api.h"
#include "engine/online/services_client.h"
#include "engine/online/social_login.h"
#include "engine/scene/scene.h"
#include "engine/storage/temp_folder.h"
#include "server/relay/region_host.h"
#include "server/services/services_host.h"

namespace relay_server_process_test {

namespace {

using namespace engine;
using namespace engine::relay;

// The scope closes before done is asked, so a condition runs in whatever scope the caller has
// open. The device is stepped at least once before the first check.
bool RunUntil(Device& d, const std::function<bool()>& done, double seconds = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        {
            DeviceScope scope(d);
            d.Step(1.f / 60);
        }
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

/// A loopback port nothing listens on just now.
std::uint16_t FreePort() {
    // Lets a relay listen on port 0, notes the port it was given and frees it again. A failed
    // start gives 0, which the tests assert against. The port is not reserved, so it should be
    // used soon.
    server::relay::RegionHost probe({.region = 0, .name = "eu"});
    if (!probe.Start("127.0.0.1", 0)) return 0;
    const std::uint16_t port = probe.Port();
    probe.Stop();
    return port;
}

class Failures : public Behaviour, public RelayCallbacks {
public:
    std::vector<DisconnectCause> failed;
    void OnConnectFailed(DisconnectCause cause) override { failed.push_back(cause); }
};

TEST(LocalRelay, TheGameStartsThisMachinesRelayOnceAndPlaysOnIt) {
    const std::uint16_t port = FreePort();
    ASSERT_NE(port, 0);
    // Checked beforehand so that a relay found on this port later can only be the one started
    // below.
    ASSERT_FALSE(LocalRelayServer::Running(port));
    Device device({.name = "game"});
    {
        DeviceScope scope(device);
        device.Scenes().Register("Menu", [](Scene&) {});
        device.Scenes().LoadNow("Menu");
        // The check that follows does not wait, so the relay has to answer already when this call
        // returns.
        UseRelayServer(device, "", port, QM_SERVER_PROGRAM);
    }
    ASSERT_TRUE(LocalRelayServer::Running(port)) << "started in a process of its own";

    // A second relay on the same port stops at once.
    std::string again = "'";
    // The single quotes keep a program path with spaces in one piece for the shell.
    again.append(QM_SERVER_PROGRAM)
        .append("' --listen 127.0.0.1 --port ")
        .append(std::to_string(port))
        .append(" 2>/dev/null");
    // std::system returns only when the command has ended, so a second relay that kept running
    // would hold the test here. A non-zero status means it gave up.
    EXPECT_NE(std::system(again.c_str()), 0);

    RelayClient& client = RelayClient::Of(device);
    {
        DeviceScope scope(device);
        // No SetServer in this test: the client knows the address from UseRelayServer.
        ASSERT_TRUE(client.ConnectToRegion(1, "1.0"));
    }
    EXPECT_TRUE(RunUntil(device, [&] { return client.IsConnectedAndReady(); }));
    {
        DeviceScope scope(device);
        client.Disconnect();
    }
    // The relay is a separate process, so it has to be stopped explicitly. The port must be silent
    // as soon as this returns.
    LocalRelayServer::StopStarted();
    EXPECT_FALSE(LocalRelayServer::Running(port)) << "it ends with the game";
}

TEST(LocalRelay, AUserIdIsTakenOnlyWithItsProof) {
    // The region leaves the decision to this function. Every case below claims to be u7, so
    // "ticket-for-u7" fits, while "ticket-for-u8" is a proof for someone else and is refused.
    server::relay::RegionHost host(
        {.region = 0, .name = "eu", .verifyTicket = [](const std::string& id, const std::string& ticket) {
             return ticket == "ticket-for-" + id;
         }});
    ASSERT_TRUE(host.Start("127.0.0.1", 0));
    struct Case {
        std::string ticket;
        bool accepted;
    } cases[] = {{"ticket-for-u7", true}, {"ticket-for-u8", false}, {"", false}};
    for (const Case& c : cases) {
        // A new device for each case, so no connection or sign-in state carries over from the one
        // before.
        Device device({.name = "player"});
        DeviceScope scope(device);
        device.Scenes().Register("Menu", [](Scene&) {});
        device.Scenes().LoadNow("Menu");
        Failures& failures = SceneObject::Create("Listener").AddComponent<Failures>();
        RelayClient& client = RelayClient::Of(device);
        client.AddCallbackTarget(failures.Object(), failures);
        client.SetServer("127.0.0.1", host.Port());
        ASSERT_TRUE(client.ConnectToRegion(0, "1.0"));
        // Set after the connect call but before the device is stepped, which is still early enough
        // for the sign-in to use them.
        client.SetAuthValues({.type = AuthType::Social, .userId = "u7", .ticket = c.ticket});
        if (c.accepted) {
            EXPECT_TRUE(RunUntil(device, [&] { return client.IsConnectedAndReady(); })) << c.ticket;
        } else {
            EXPECT_TRUE(RunUntil(device, [&] { return !failures.failed.empty(); })) << c.ticket;
            EXPECT_FALSE(client.IsConnected());
            // EXPECT does not end the test, so after a timeout the list may still be empty and
            // must not be indexed.
            if (!failures.failed.empty()) {
                EXPECT_EQ(failures.failed[0], DisconnectCause::AuthenticationFailed);
            }
        }
        client.Disconnect();
    }
}

TEST(LocalRelay, TakesTheUserIdWithTheTicketThatItsOwnServicesIssued) {
    const std::uint16_t port = FreePort();
    // The same way to a free port as FreePort, for the services. They want a data folder, so a
    // scratch one is made; the probe is declared after it and is gone before the folder is.
    const std::uint16_t servicesPort = [] {
        TempFolder scratch;
        server::services::ServicesHost probe({.dataFolder = scratch.Path(), .quickPasswordHashes = true});
        return probe.Start("127.0.0.1", 0) ? probe.Port() : std::uint16_t{0};
    }();
    ASSERT_NE(port, 0);
    ASSERT_NE(servicesPort, 0);
    // The server keeps its store under the user's data folder: here, a folder of the test's own.
    TempFolder store;
    // Must come before the server is started, because a child process takes over the environment
    // as it is at that moment. The 1 replaces a value that is already set.
    ASSERT_EQ(::setenv("XDG_DATA_HOME", store.Path().c_str(), 1), 0);
    Device device({.name = "player"});
    DeviceScope scope(device);
    device.Scenes().Register("Menu", [](Scene&) {});
    device.Scenes().LoadNow("Menu");
    // With the extra port the same process also runs the services, so the relay can check tickets
    // that they issued.
    UseRelayServer(device, "", port, QM_SERVER_PROGRAM, servicesPort);
    ASSERT_TRUE(LocalRelayServer::Running(port));

    ServicesClient& services = ServicesClient::Of(device);
    services.SetAddress("http://127.0.0.1:" + std::to_string(servicesPort));
    // The relay answers first; the services of the same process a moment later.
    long status = 0;
    // status steers the polling: 0 sends a request, -1 means one is under way, and anything above
    // 0 is an HTTP answer and ends the wait. An error code will do as well, since it proves that
    // the services are up. If a request ends with status 0, the next pass sends another, so there
    // is only one at a time.
    ASSERT_TRUE(RunUntil(
        device,
        [&] {
            if (status > 0) return true;
            if (status == 0) {
                status = -1;
                services.Send({.url = services_api::kMe}, [&](const HttpResponse& r) { status = r.status; });
            }
            return false;
        },
        10));
    auto& login = SocialLogin::Of(device);
    // Fills in the login prompt at once in place of a user; it has to be set before the login that
    // opens it.
    login.SetLoginDialog([](std::shared_ptr<LoginPrompt> prompt) { prompt->Submit("Tamsin", "tamsin77", nullptr); });
    bool ready = false, loggedIn = false;
    login.Init([&] { ready = true; }, nullptr);
    ASSERT_TRUE(RunUntil(device, [&] { return ready; }));
    login.LogInWithReadPermissions({"public_profile"}, [&](const LoginResult& r) { loggedIn = r.error.empty(); });
    // The login result and the relay ticket are both awaited, since the ticket need not be there
    // yet when the login callback runs.
    ASSERT_TRUE(RunUntil(
        device, [&] { return loggedIn && !login.RelayTicket().empty(); }, 10));
    const std::string uid = login.CurrentAccessToken()->userId;

    struct Case {
        std::string userId;
        bool accepted;
    } cases[] = {{uid, true}, {uid + "1", false}};
    for (const Case& c : cases) {
        Failures& failures = SceneObject::Create("Listener").AddComponent<Failures>();
        RelayClient& client = RelayClient::Of(device);
        client.AddCallbackTarget(failures.Object(), failures);
        client.SetAuthValues({.type = AuthType::Social, .userId = c.userId, .ticket = login.RelayTicket()});
        ASSERT_TRUE(client.ConnectToRegion(0, "1.0"));
        if (c.accepted) {
            EXPECT_TRUE(RunUntil(device, [&] { return client.IsConnectedAndReady(); })) << c.userId;
        } else {
            EXPECT_TRUE(RunUntil(device, [&] { return !failures.failed.empty(); })) << c.userId;
            EXPECT_FALSE(client.IsConnected());
        }
        client.Disconnect();
        // Both cases share one client, so the first connection must be down before the next one is
        // made.
        RunUntil(
            device, [&] { return !client.IsConnected(); }, 1);
        // Removes this case's listener; the next case makes its own, with an empty list of
        // failures.
        Destroy(failures.Object());
    }
    // Stops the server process while its store folder still exists, as the folder goes at the end
    // of the test.
    LocalRelayServer::StopStarted();
}

}  // namespace

}  // namespace relay_server_process_test
