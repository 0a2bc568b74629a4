// Whether the phone has a network, and the internet check that every waiting caller shares.

#include "game/net/internet_connection_checker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/reachability.h"

namespace internet_connection_checker_test {

namespace {

using engine::net::NetworkReachability;

/// A ping that answers when the test says so.
class HeldPing : public engine::net::Ping {
public:
    // The ping keeps a pointer to the test's flag instead of a copy, so setting `answered` later
    // also finishes a ping that is already under way, and clearing it again holds the next one
    // open.
    explicit HeldPing(bool* answered) : Ping(""), answered_(answered) {}
    bool valid() const override { return true; }
    bool isDone() override { return *answered_; }

private:
    bool* answered_;
};

class CheckerTest : public ::testing::Test {
protected:
    CheckerTest() {
        // Every test starts with a network, so a check gets as far as pinging; the test without
        // one sets that state itself.
        Reach().SetState(NetworkReachability::ReachableViaLocalAreaNetwork);
        // The address is recorded when the ping is made, before any answer. `pinged` therefore
        // tells how many checks got as far as a ping, and in what order.
        Reach().pinger = [this](const std::string& address) -> std::unique_ptr<engine::net::Ping> {
            pinged.push_back(address);
            return std::make_unique<HeldPing>(&answered);
        };
        // No look-up leaves the machine: names resolve from this table only.
        Reach().resolver = [](const std::string& name) -> std::vector<std::string> {
            // An empty list stands for a name that cannot be resolved.
            if (name == "game.example") return {"10.0.0.7"};
            return {};
        };
    }
    engine::net::Reachability& Reach() { return engine::net::Reachability::Of(device_); }
    net::InternetConnectionChecker& Checker() { return net::InternetConnectionChecker::Instance(); }
    /// Steps the device until `done` holds or a second of wall time passes (the look-up thread).
    bool StepUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            device_.Step(1.f / 60);
            if (done()) return true;
            // Stepping the device moves only its own clock. The look-up runs on a real thread, so
            // it needs some wall time between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // `scope_` is built from `device_`, so the device has to be declared first. Members go in
    // reverse order, so the scope also ends while the device still exists.
    engine::Device device_;
    engine::DeviceScope scope_{device_};
    bool answered = false;
    std::vector<std::string> pinged;
};

TEST_F(CheckerTest, TheNetworkAnswersFollowTheReachabilityAndTheHotspot) {
    struct Case {
        NetworkReachability reached;
        bool hotspot;
        bool device, wifi, data, physicalWithData, physicalWithout;
    };
    // The hotspot turns the wifi answer on whatever is reached: on carrier data both wifi and data
    // are true, and with nothing reached wifi alone is. The physical answers ignore the hotspot,
    // so the fourth row has a device connection but no physical one.
    const Case cases[] = {
        {NetworkReachability::ReachableViaLocalAreaNetwork, false, true, true, false, true, true},
        {NetworkReachability::ReachableViaCarrierDataNetwork, false, true, false, true, true, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true, true, true, true, true, false},
        {NetworkReachability::NotReachable, true, true, true, false, false, false},
        {NetworkReachability::NotReachable, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        Reach().SetState(c.reached);
        Reach().SetHotspotOn(c.hotspot);
        // The row number is the distance from the start of the array. It holds only because `c` is
        // a reference into `cases`; a copy would have an unrelated address.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(net::InternetConnectionChecker::IsDeviceConnectedToNetwork(), c.device) << row;
        EXPECT_EQ(Checker().IsWifiConnectedForAndroid(), c.wifi) << row;
        EXPECT_EQ(net::InternetConnectionChecker::IsDataConnectionOn(), c.data) << row;
        EXPECT_EQ(Checker().IsPhysicalConnectionOn(true), c.physicalWithData) << row;
        EXPECT_EQ(Checker().IsPhysicalConnectionOn(false), c.physicalWithout) << row;
    }
}

TEST_F(CheckerTest, CallersDuringACheckShareItsOneResultAndTheNextCallStartsAnew) {
    std::vector<bool> results;
    const auto note = [&](bool ok) { results.push_back(ok); };
    // This call starts the check, with its own address and a limit of 5 seconds. The two calls
    // after it only wait for its result: their addresses and 1-second limits have no effect.
    Checker().CheckInternetConnectionByIpAddress(note, "10.0.0.1", 5);
    Checker().CheckInternetConnectionByIpAddress(note, "10.0.0.2", 1);
    Checker().CheckInternetConnectionByHostName(note, "game.example", 1);
    // Two seconds is past the later callers' limit of 1 and short of the first caller's 5, so a
    // result here would mean that a later limit had taken over.
    device_.Advance(2);
    EXPECT_TRUE(results.empty()) << "the first check's own time-out holds";
    answered = true;
    device_.Step(1.f / 60);
    EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(pinged, (std::vector<std::string>{"10.0.0.1"}));

    // The second ping is held open again; only the fact that it was made matters here.
    answered = false;
    Checker().CheckInternetConnectionByIpAddress(note, "10.0.0.3", 5);
    EXPECT_EQ(pinged.size(), 2u) << "a new check";
}

TEST_F(CheckerTest, APingStillRunningAfterTheTimeOutIsNoInternet) {
    std::vector<bool> results;
    Checker().CheckInternetConnectionByIpAddress([&](bool ok) { results.push_back(ok); }, "10.0.0.1", 5);
    // The two steps close in on the limit: nothing at 4.9 seconds, a single false at 5.1.
    device_.Advance(4.9f);
    EXPECT_TRUE(results.empty());
    device_.Advance(0.2f);
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST_F(CheckerTest, WithoutAnyNetworkTheCheckFailsWithoutPinging) {
    Reach().SetState(NetworkReachability::NotReachable);
    std::vector<bool> results;
    Checker().CheckInternetConnectionByIpAddress([&](bool ok) { results.push_back(ok); }, "10.0.0.1", 5);
    // No frame has been stepped, so the callback ran inside the call itself. A caller must be
    // ready for its result before the call returns.
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_TRUE(pinged.empty());
}

TEST_F(CheckerTest, AHostNameIsLookedUpThenPingedAndOneThatDoesNotResolveIsNoInternet) {
    std::vector<bool> results;
    const auto note = [&](bool ok) { results.push_back(ok); };
    Checker().CheckInternetConnectionByHostName(note, "nowhere.example", 5);
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_TRUE(pinged.empty());

    // The ping is answered before it is made, so only the look-up takes time in this second check.
    answered = true;
    Checker().CheckInternetConnectionByHostName(note, "game.example", 5);
    // The false from the first name is still in the list, so the second result makes two. Stopping
    // here on failure also protects the read of `results[1]`.
    ASSERT_TRUE(StepUntil([&] { return results.size() == 2; })) << "the checker was left idle";
    EXPECT_TRUE(results[1]);
    EXPECT_EQ(pinged, (std::vector<std::string>{"10.0.0.7"}));
}

}  // namespace

}  // namespace internet_connection_checker_test
