// The driver's devices reach the real services, and a restarted server keeps its accounts.

#include "online_services.h"

#include <chrono>
#include <thread>

#include "engine/online/services_client.h"

namespace online_services_test {

namespace {

// Game time and the server's real time both move on.
void WaitFor(drive::Driver& driver, const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        driver.Run("wait 0.05");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(OnlineServices, ADeviceSignsInAndStaysSignedInAcrossAServerRestart) {
    play::OnlineServices online;
    drive::Driver driver(online.Options());
    engine::Device& device = driver.Current();
    auto& services = engine::ServicesClient::Of(device);
    ASSERT_EQ(services.Address(), online.Address());
    bool done = false;
    services.SignIn("Ranger", "ranger1", [&](const engine::SignInResult& r) {
        EXPECT_TRUE(r.ok) << r.error;
        done = true;
    });
    WaitFor(driver, [&] { return done; });
    ASSERT_TRUE(done);
    online.Restart();
    long status = 0;
    services.Send({.url = "/auth/me"}, [&](const engine::HttpResponse& r) { status = r.status; });
    WaitFor(driver, [&] { return status != 0; });
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(services.SignedIn());
}

}  // namespace

}  // namespace online_services_test
