// A device's relay client fed packets as if from the relay server, once its greeting has gone
// out. Each step of the input is a byte (bit 7: run a frame after it) and a packet. The device
// has a scene view and a view of actor 1 whose component takes calls and streams. Nothing a
// server sends may crash the client or throw inside its frame.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/net/relay.h"
#include "engine/net/wire/endpoint.h"
#include "engine/scene/scene.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace engine;
using namespace engine::relay;

/// The server end: a bare endpoint that takes every connection, once challenged as a region's is,
/// and says nothing.
net::Endpoint& Server() {
    static auto server = net::Endpoint::Listen(
        {"127.0.0.1", 0}, {.channels = 2, .maxPeers = 4000, .maxPacketBytes = 16 * 1024, .challengeRequests = true});
    if (!server) std::abort();
    return *server;
}

/// Takes calls and streams, and looks at what the callbacks report.
class Board : public Behaviour, public RelayCallbacks, public RelayObserved {
public:
    int score = 0;
    std::string said;
    void Score(int points, std::uint8_t team) { score += points + team; }
    void Say(const MessageInfo& info, std::string text, Vector3 where) {
        said = text + std::to_string(info.senderActor);
    }
    void OnSerializeView(Stream& s, const MessageInfo&) override {
        if (s.isWriting) {
            s.SendNext(score);
            s.SendNext(said);
            return;
        }
        const Value v = s.ReceiveNext();
        if (auto* n = std::get_if<std::int32_t>(&v)) score = *n;
        s.ReceiveNext();
        s.ReceiveNext();
    }
    void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) override {
        for (const RoomInfo& r : rooms) said = r.name;
    }
    void OnPlayerLeftRoom(const Player& p) override { said = p.nickName; }
    void OnMasterClientSwitched(const Player& p) override { said = p.userId; }
    void OnJoinedRoom() override {
        if (const Room* room = RelayClient::Of(Device::Current()).CurrentRoom()) said = room->name;
    }
};
const bool kBoardMethods =
    RelayMethods::Add<Board>("Score", &Board::Score) && RelayMethods::AddWithSender<Board>("Say", &Board::Say);

void Step(Device& d) {
    DeviceScope scope(d);
    d.Step(1.f / 60);
    if (!d.Faults().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    net::Endpoint& server = Server();
    Device device({.name = "fuzz"});
    RelayClient* client = nullptr;
    {
        DeviceScope scope(device);
        device.Scenes().Register("Arena", [](Scene&) {
            for (int id : {1, 1001}) {
                SceneObject& o = SceneObject::Create("Viewed");
                RelayView& view = o.AddComponent<RelayView>();
                view.viewId = id;
                view.synchronization = RelayView::Sync::Unreliable;
                Board& board = o.AddComponent<Board>();
                view.observed = &board;
                RelayClient::Of(Device::Current()).AddCallbackTarget(o, board);
            }
        });
        device.Scenes().LoadNow("Arena");
        client = &RelayClient::Of(device);
        client->SetServer("127.0.0.1", server.Port());
        if (!client->ConnectToRegion(0, "1.0")) return 0;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!client->IsConnected() && std::chrono::steady_clock::now() < until) {
        for (net::NetEvent e; server.Poll(e);) {
        }
        Step(device);
    }
    if (!client->IsConnected()) {
        std::fprintf(stderr, "the client could not connect; input skipped\n");
        return 0;
    }

    fuzz::Input in(data, size);
    int frames = 0;
    while (!in.Empty()) {
        const std::uint8_t how = in.Byte();
        const auto packet = in.Packet();
        {
            DeviceScope scope(device);
            client->ReceiveForTest(packet);
        }
        if ((how & 0x80) || ++frames % 8 == 0) Step(device);
    }
    Step(device);
    {
        DeviceScope scope(device);
        client->Disconnect();
    }
    for (net::NetEvent e; server.Poll(e);) {
    }
    return 0;
}
