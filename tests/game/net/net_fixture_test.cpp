// The devices fixture itself: a LAN game and a relay room on loopback, with one twin each way.

#include "net_fixture.h"

#include "game/net/twin.h"

namespace net_fixture_test {

namespace {

// The LAN half of the test. Ping on one copy sends 3 through rpcPing, and RpcPing adds it on a
// copy that receives it, so one delivery leaves pings at 3 and two would leave 6.
class PingLokar : public net::LanTwin<PingLokar> {
public:
    static constexpr std::string_view kClassName = "PingLokar";
    static constexpr std::uint8_t kChannel = 4;
    int pings = 0;
    void Ping() { rpcPing.Send(*this, 3); }
    void RpcPing(int n) { pings += n; }
    static inline const net::ClientCall<&PingLokar::RpcPing> rpcPing{"RpcPing"};
};

class PingPhoton : public net::RelayTwin {
public:
    std::vector<int> senders;
    void Ping() { Call("PingReceived", engine::relay::RpcTarget::Others); }
    void PingReceived(const engine::relay::MessageInfo& info) { senders.push_back(info.senderActor); }
};
// Runs during static initialisation, before a test starts. Call finds the method by this string,
// so the name here and the one in Ping must stay the same.
const bool kPingRegistered = engine::relay::RelayMethods::AddWithSender("PingReceived", &PingPhoton::PingReceived);

class NetFixture : public nettest::NetDevices {};

TEST_F(NetFixture, ThreeDevicesShareALanObjectAndAClientCallReachesEveryCopy) {
    ASSERT_TRUE(StartLan());
    const auto copies = SpawnLan(
        "Pinger", [](engine::SceneObject& o, int) { o.AddComponent<PingLokar>(); }, 2);
    ASSERT_EQ(copies.size(), 3u);
    // A copy that did not arrive is null in the list, so this check has to come before the
    // dereferences below.
    for (auto* c : copies) ASSERT_NE(c, nullptr);
    {
        auto on = On(2);
        EXPECT_TRUE(copies[2]->GetComponent<engine::lan::NetIdentity>()->hasAuthority()) << "device 2 owns it";
    }
    {
        // The host makes the call although device 2 holds authority over the object: a client call
        // goes out from the server's copy.
        auto on = On(0);
        copies[0]->GetComponent<PingLokar>()->Ping();
    }
    ASSERT_TRUE(RunUntil([&] {
        for (auto* c : copies)
            if (c->GetComponent<PingLokar>()->pings != 3) return false;
        return true;
    }));
}

TEST_F(NetFixture, ThreeDevicesMeetInARelayRoomAndACallCarriesItsSender) {
    ASSERT_TRUE(StartRelay());
    const auto copies = MakeRelayObject(
        "Pinger", [](engine::SceneObject& o, int) { o.AddComponent<PingPhoton>(); }, 1);
    {
        auto on = On(1);
        EXPECT_TRUE(copies[1]->GetComponent<PingPhoton>()->ViewIsMine());
        copies[1]->GetComponent<PingPhoton>()->Ping();
    }
    ASSERT_TRUE(RunUntil([&] {
        return copies[0]->GetComponent<PingPhoton>()->senders.size() == 1 &&
               copies[2]->GetComponent<PingPhoton>()->senders.size() == 1;
    }));
    // The sender is an actor number given by the relay, not a device index, hence ActorOf(1).
    EXPECT_EQ(copies[0]->GetComponent<PingPhoton>()->senders[0], ActorOf(1));
    EXPECT_TRUE(copies[1]->GetComponent<PingPhoton>()->senders.empty()) << "others only";
}

}  // namespace

}  // namespace net_fixture_test
