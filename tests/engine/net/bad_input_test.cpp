// Input that a peer should never send, and that the network layers must drop: messages out of
// their place and packets longer than their kind can be.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/net/lan_manager.h"
#include "engine/net/relay.h"
#include "engine/scene/scene.h"

namespace bad_input_test {

namespace {

using namespace engine;
using namespace engine::relay;

// The message names actor 1 both as the receiver and as the master, the picture a player would get
// on entering a room of its own. The test passes these bytes straight to a client that has asked
// for no room.
std::vector<std::uint8_t> RoomJoined(const std::string& room) {
    net::Writer w;
    w.U8(static_cast<std::uint8_t>(ServerOp::RoomJoined));
    w.Text(room);
    w.U8(8);
    w.Bool(true);
    w.Bool(true);
    WriteProperties(w, {});
    w.Int(1);  // own actor
    w.Int(1);  // master
    w.Packed(1);
    w.Int(1);
    w.Text("Ranger");
    w.Text("");
    WriteProperties(w, {});
    return w.Take();
}

class Joined : public Behaviour, public RelayCallbacks {
public:
    int joined = 0;
    void OnJoinedRoom() override { ++joined; }
};

// The bytes go in through ReceiveForTest, so no relay server or socket takes part. Dropping them
// has to be silent: no room, no callback, and no fault recorded by the device.
TEST(RelayClientInput, ARoomJoinedThatNoJoinAskedForIsDropped) {
    Device device({.name = "a"});
    DeviceScope scope(device);
    device.Scenes().Register("Arena", [](Scene&) {});
    device.Scenes().LoadNow("Arena");
    Joined& seen = SceneObject::Create("NetworkManager").AddComponent<Joined>();
    RelayClient& client = RelayClient::Of(device);
    client.AddCallbackTarget(seen.Object(), seen);

    // Not connected at all, and so in no state to be joining a room.
    client.ReceiveForTest(RoomJoined("stray"));
    // A RoomCreated message is sent here as its operation byte alone.
    net::Writer created;
    created.U8(static_cast<std::uint8_t>(ServerOp::RoomCreated));
    client.ReceiveForTest(created.Bytes());
    // One frame runs before the checks, so a callback put off until the next step would be counted
    // too.
    device.Step(1.f / 60);
    EXPECT_FALSE(client.InRoom());
    EXPECT_EQ(client.CurrentRoom(), nullptr);
    EXPECT_EQ(seen.joined, 0);
    EXPECT_TRUE(device.Faults().empty());
}

TEST(LanDiscoveryInput, PacketsTooLongForABroadcastAreNotHeard) {
    // Three 32-bit header fields take 12 bytes and each unit two more, so packet(2) is 16 bytes
    // long and packet(1023) is 2058.
    auto packet = [](std::size_t units) {
        net::Writer w;
        w.U32(0x514d);
        w.U32(1);
        w.U32(1);
        for (std::size_t i = 0; i < units; ++i) w.U16('a');
        return w.Take();
    };
    using lan::LanDiscovery;
    // The limit lies between these two lines: 1023 units are read back whole and 1024 give no text
    // at all.
    EXPECT_EQ(LanDiscovery::ReadBroadcast(packet(1023), 0x514d, 1, 1), std::string(1023, 'a'));
    EXPECT_FALSE(LanDiscovery::ReadBroadcast(packet(1024), 0x514d, 1, 1));
    // The reader expects 2 where the packet carries 1.
    EXPECT_FALSE(LanDiscovery::ReadBroadcast(packet(0), 0x514d, 2, 1));
    // Three units make 18 bytes; without the last one, the text ends in half a unit.
    auto odd = packet(3);
    odd.pop_back();
    EXPECT_FALSE(LanDiscovery::ReadBroadcast(odd, 0x514d, 1, 1));

    // Over a socket, a datagram longer than the listener's buffer is dropped, not read cut short.
    class Heard : public LanDiscovery {
    public:
        std::vector<std::string> texts;
        void OnReceivedBroadcast(const std::string&, const std::string& data) override { texts.push_back(data); }
    };
    Device device({.name = "listener"});
    DeviceScope scope(device);
    device.Scenes().Register("Lobby", [](Scene&) {});
    device.Scenes().LoadNow("Lobby");
    Heard& ear = SceneObject::Create("discovery").AddComponent<Heard>();
    ear.broadcastPort = static_cast<std::uint16_t>(32000 + getpid() % 8000);
    ear.listenAddress = "127.255.255.255";
    ASSERT_TRUE(ear.StartAsClient());
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    // Linux refuses to send to a broadcast address from a socket without this option.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(ear.broadcastPort);
    ASSERT_EQ(::inet_pton(AF_INET, "127.255.255.255", &to.sin_addr), 1);
    // The long datagram, 8012 bytes, goes first. Were it read cut short, its text would stand
    // ahead of "aa" and the comparison below would fail.
    for (std::size_t units : {std::size_t{4000}, std::size_t{2}}) {
        const auto bytes = packet(units);
        ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    ::close(fd);
    // The loop ends at the first text heard; after two seconds of silence the list is still empty
    // and the check fails.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (ear.texts.empty() && std::chrono::steady_clock::now() < until) {
        device.Step(0.05f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ear.texts, std::vector<std::string>{"aa"});
}

}  // namespace

}  // namespace bad_input_test
