// Rewards that the operator pushes with the server's sub-command: the signed-in player's game
// pays each one once, also when the game restarts straight after it was sent or while it was
// being shown, and a push queued before the server restarts still arrives.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/online/services_client.h"
#include "engine/storage/preferences.h"
#include "online_services.h"

namespace push_reward_test {

namespace {

using nlohmann::json;

json Json(const drive::Reply& r) { return json::parse(r.json); }

// Game time and the server's real time both move on.
bool WaitFor(drive::Driver& driver, const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        driver.Run("wait 0.05");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

json Progress(drive::Driver& driver) { return Json(driver.Run("state"))["progress"]; }

class PushReward : public ::testing::Test {
protected:
    void SignIn() {
        bool done = false;
        engine::ServicesClient::Of(driver_.Current()).SignIn("Ranger", "ranger1", [&](const engine::SignInResult& r) {
            EXPECT_TRUE(r.ok) << r.error;
            done = true;
        });
        ASSERT_TRUE(WaitFor(driver_, [&] { return done; }));
    }
    /// Runs the operator's sub-command on the services' store.
    void Push(const std::string& amounts) {
        const std::string command = std::string("'") + QM_SERVER_PROGRAM + "' push-reward --user Ranger " + amounts +
                                    " --title Gift --subtitle \"From the team\" --data '" +
                                    online_.Settings().dataFolder.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    void ToMenu(bool firstRun) {
        if (firstRun) {
            ASSERT_TRUE(driver_.Run("until \"Choose your language\" 15").ok);
            ASSERT_TRUE(driver_.Run("tap English").ok);
            ASSERT_TRUE(driver_.Run("tap OK").ok);
        }
        ASSERT_TRUE(driver_.Run("until BATTLE 40").ok);
    }
    /// Plays on for a while and checks that nothing more is paid.
    void ExpectStill(const char* currency, int amount) {
        for (int i = 0; i < 60; ++i) {
            driver_.Run("wait 0.1");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(Progress(driver_)[currency], amount) << currency;
    }

    play::OnlineServices online_;
    drive::Driver driver_{online_.Options()};
};

TEST_F(PushReward, EachPushIsPaidOnceAcrossGameAndServerRestarts) {
    ToMenu(true);
    // A player past the first-run tour, whose progress a restart keeps.
    driver_.Current().Prefs().SetInt("Tutorial", 1);
    SignIn();
    const int cash = Progress(driver_)["cash"], gold = Progress(driver_)["gold"];
    const int diamonds = Progress(driver_)["diamonds"];

    Push("--cash 500");
    ASSERT_TRUE(WaitFor(driver_, [&] { return Progress(driver_)["cash"] == cash + 500; }));
    EXPECT_TRUE(driver_.Run("until \"From the team\" 5").ok) << "the reward popup shows the push's texts";
    ASSERT_TRUE(driver_.Run("restart").ok);
    ToMenu(false);
    ExpectStill("cash", cash + 500);

    // Sent, then the game restarts at once: paid after the restart, once.
    Push("--gold 7");
    ASSERT_TRUE(driver_.Run("restart").ok);
    ToMenu(false);
    ASSERT_TRUE(WaitFor(driver_, [&] { return Progress(driver_)["gold"] == gold + 7; }));
    ExpectStill("gold", gold + 7);

    // Queued, then the server restarts before the game asks: it is still there.
    Push("--diamond 3");
    online_.Restart();
    ASSERT_TRUE(WaitFor(driver_, [&] { return Progress(driver_)["diamonds"] == diamonds + 3; }));
    ExpectStill("diamonds", diamonds + 3);
    ExpectStill("cash", cash + 500);
}

}  // namespace

}  // namespace push_reward_test
