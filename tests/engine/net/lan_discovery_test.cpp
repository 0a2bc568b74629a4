// Finding a game on the network: one device advertises, two others on the same machine hear it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/net/lan_manager.h"
#include "engine/scene/scene.h"

namespace lan_discovery_test {

namespace {

using namespace engine;

// Keeps each broadcast as a pair of sender and text, repeats included, because the tests count how
// often the host was heard.
class Heard : public lan::LanDiscovery {
public:
    std::vector<std::pair<std::string, std::string>> heard;
    void OnReceivedBroadcast(const std::string& from, const std::string& data) override {
        heard.emplace_back(from, data);
    }
};

/// A port of this test run's own, so that parallel runs do not hear each other.
std::uint16_t TestPort() { return static_cast<std::uint16_t>(41000 + getpid() % 9000); }

// Four devices share one thread and one port. The loop sets each of them up inside its own
// DeviceScope, and the addresses, key and text are in place before the component is started.
TEST(LanDiscovery, AllListenersHearTheHostsTextAndItsAddress) {
    Device host({.name = "host"}), a({.name = "a"}), b({.name = "b"}), stranger({.name = "stranger"});
    std::vector<Heard*> ears;
    Heard* speaker = nullptr;
    Heard* other = nullptr;
    for (Device* d : {&host, &a, &b, &stranger}) {
        DeviceScope scope(*d);
        d->Scenes().Register("Lobby", [](Scene&) {});
        d->Scenes().LoadNow("Lobby");
        Heard& h = SceneObject::Create("discovery").AddComponent<Heard>();
        h.broadcastPort = TestPort();
        // The broadcast address of the loopback network reaches every listener on this machine and
        // does not leave it.
        h.broadcastAddress = "127.255.255.255";
        h.listenAddress = "127.255.255.255";
        h.broadcastInterval = 100;
        if (d == &host) {
            speaker = &h;
            h.broadcastData = "JÖRG's Host,4,DeathMatch,WarehouseMaze,3,1";
            ASSERT_TRUE(h.StartAsServer());
            EXPECT_TRUE(lan::LanDiscovery::IsRunning(host));
        } else if (d == &stranger) {
            // Another game's key: its listeners hear nothing of ours, nor we of its.
            other = &h;
            h.broadcastKey = 1;
            ASSERT_TRUE(h.StartAsClient());
        } else {
            ASSERT_TRUE(h.StartAsClient());
            ears.push_back(&h);
        }
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Only the two listeners with the host's key decide when to stop. The stranger was stepped
    // just as often, so its empty list below means something.
    while (std::chrono::steady_clock::now() < until && (ears[0]->heard.size() < 2 || ears[1]->heard.size() < 2)) {
        for (Device* d : {&host, &a, &b, &stranger}) {
            DeviceScope scope(*d);
            d->Step(0.05f);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (Heard* h : ears) {
        // Two texts show that the broadcast is repeated and not sent just once.
        ASSERT_GE(h->heard.size(), 2u) << "one broadcast every interval";
        // The sender is reported as an IPv4 address mapped into IPv6, so code that compares
        // addresses must expect the prefix.
        EXPECT_EQ(h->heard[0].first, "::ffff:127.0.0.1");
        // The Ö shows that text outside ASCII survives the trip.
        EXPECT_EQ(h->heard[0].second, "JÖRG's Host,4,DeathMatch,WarehouseMaze,3,1");
    }
    EXPECT_TRUE(other->heard.empty());
    {
        // The scopes of the loops have ended, so the host is made current again before its
        // component is used.
        DeviceScope scope(host);
        speaker->StopBroadcast();
    }
    EXPECT_FALSE(lan::LanDiscovery::IsRunning(host));
    EXPECT_FALSE(speaker->running());
}

TEST(LanDiscovery, ADeviceKeptOnLoopbackIsHeardOnlyByDevicesKeptThereToo) {
    // A host and listeners left at the game's own addresses and key: the reach decides.
    Device host({.name = "host"}), kept({.name = "kept"}), stranger({.name = "stranger"});
    // The stranger is left out and keeps the defaults. The reach is set before any discovery
    // component is created or started.
    for (Device* d : {&host, &kept}) {
        lan::LanReach& reach = lan::LanReach::Of(*d);
        reach.loopbackOnly = true;
        // The process id picks one of 0x100000 keys, so parallel runs seldom share one, and the
        // sum still fits an int.
        reach.broadcastKey = 0x5200000 + static_cast<int>(getpid() % 0x100000);
    }
    std::vector<Heard*> ears;
    for (Device* d : {&host, &kept, &stranger}) {
        DeviceScope scope(*d);
        d->Scenes().Register("Lobby", [](Scene&) {});
        d->Scenes().LoadNow("Lobby");
        Heard& h = SceneObject::Create("discovery").AddComponent<Heard>();
        h.broadcastPort = TestPort();
        h.broadcastInterval = 100;
        if (d == &host) {
            h.broadcastData = "Kept Host,4,DeathMatch,WarehouseMaze,3,1";
            ASSERT_TRUE(h.StartAsServer());
            // The test never sets this address itself; it is the start as server that applies the
            // device's reach to the component.
            EXPECT_EQ(h.broadcastAddress, "127.255.255.255") << "nothing leaves the machine";
        } else {
            ASSERT_TRUE(h.StartAsClient());
            ears.push_back(&h);
        }
    }
    // There is no early end here, since silence at the stranger can be shown only by waiting the
    // time out.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        for (Device* d : {&host, &kept, &stranger}) {
            DeviceScope scope(*d);
            d->Step(0.05f);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The ears are in the order of the loop above: first the kept device, then the stranger. This
    // must be an ASSERT, because the next line reads the first element.
    ASSERT_FALSE(ears[0]->heard.empty()) << "a device kept on loopback hears the host";
    EXPECT_EQ(ears[0]->heard[0].first, "::ffff:127.0.0.1");
    EXPECT_TRUE(ears[1]->heard.empty()) << "a game of the machine's own hears nothing of it";
}

// The longest text allowed is 1023 characters. The same component is tried again with a shorter
// text, so a refusal must leave it fit for another Initialize.
TEST(LanDiscovery, ATextOfAThousandAndTwentyFourCharactersIsRefused) {
    Device d;
    DeviceScope scope(d);
    d.Scenes().Register("Lobby", [](Scene&) {});
    d.Scenes().LoadNow("Lobby");
    Heard& h = SceneObject::Create("discovery").AddComponent<Heard>();
    h.broadcastData = std::string(1024, 'x');
    EXPECT_FALSE(h.Initialize());
    h.broadcastData = std::string(1023, 'x');
    EXPECT_TRUE(h.Initialize());
}

}  // namespace

}  // namespace lan_discovery_test
