// The game's relay twins on a device in a room, fed what the relay may pass on from the other
// members: calls of every registered method with arguments of its types or of any types, and the
// streams of views. The room holds this device (actor 1) and actor 2; the first byte of the input
// says which is the master client. The device has the match controller's scene view and two
// avatars (its own, view 1001, and actor 2's, view 2001), each with every relay twin of an avatar
// beside its logic. Each further step is a byte (bits 0-1: a typed call, a call with the packet
// as its values, a stream or a raw packet; bits 2-3: the sender, actor 2, 1, 3 or the master
// switched to 2; bits 4-5: the view; bit 7: run a frame after it), a byte that picks the method,
// and a packet. Nothing a room sends may crash the game or throw inside its frame.

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/player/avatar_layers.h"
#include "engine/net/relay.h"
#include "engine/net/wire/endpoint.h"
#include "engine/net/wire/relay_protocol.h"
#include "engine/scene/scene.h"
#include "fuzz/fuzz_input.h"
#include "game/match/game_manager.h"
#include "game/match/game_manager_twins.h"
#include "game/match/game_play_event_sync.h"
#include "game/match/game_play_event_sync_twins.h"
#include "game/net/transform_sync.h"
#include "game/net/transform_sync_twins.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_animation_controller_twins.h"
#include "game/player/player_config.h"
#include "game/player/player_config_twins.h"
#include "game/player/player_health.h"
#include "game/player/player_health_twins.h"
#include "game/player/player_id.h"
#include "game/player/player_id_twins.h"
#include "game/player/player_manager.h"
#include "game/player/player_manager_twins.h"
#include "game/player/propack_effector.h"
#include "game/player/propack_effector_twins.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/basic_launcher_shooter_twins.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_manager_twins.h"

namespace {

using namespace engine;
using namespace engine::relay;
using engine::net::Writer;

constexpr int kBoardView = 1, kOwnView = 1001, kOtherView = 2001;

/// The server end: a bare endpoint that takes every connection and says nothing.
engine::net::Endpoint& Server() {
    static auto server =
        engine::net::Endpoint::Listen({"127.0.0.1", 0}, {.channels = 2, .maxPeers = 4000, .maxPacketBytes = 16 * 1024});
    if (!server) std::abort();
    return *server;
}

void BuildAvatar(SceneObject& o, int viewId) {
    RelayView& view = o.AddComponent<RelayView>();
    view.viewId = viewId;
    view.synchronization = RelayView::Sync::Unreliable;
    o.AddComponent<player::PlayerManager>();
    o.AddComponent<player::PlayerManagerPhoton>();
    o.AddComponent<::net::TransformSync>();
    view.observed = &o.AddComponent<::net::TransformSyncPhoton>();
    o.AddComponent<weapons::BasicLauncherShooter>();
    o.AddComponent<weapons::BasicLauncherShooterPhoton>();
    o.AddComponent<weapons::WeaponManager>();
    o.AddComponent<weapons::WeaponManagerPhoton>();
    o.AddComponent<player::PlayerAnimationController>();
    o.AddComponent<player::PlayerAnimationControllerPhoton>();
    o.AddComponent<player::PlayerHealth>();
    o.AddComponent<player::PlayerHealthPhoton>();
    o.AddComponent<player::PlayerId>();
    o.AddComponent<player::PlayerIdPhoton>();
    o.AddComponent<player::PropackEffector>();
    o.AddComponent<player::PropackEffectorPhoton>();
    o.AddComponent<player::PlayerConfig>();
    o.AddComponent<player::PlayerConfigPhoton>();
    o.AddComponent<match::GamePlayEventSync>();
    o.AddComponent<match::GamePlayEventSyncPhoton>();
}

std::vector<std::uint8_t> Op(ServerOp op, const std::function<void(Writer&)>& fields) {
    Writer w;
    w.U8(static_cast<std::uint8_t>(op));
    fields(w);
    return w.Take();
}

void WritePlayer(Writer& w, int actor, const std::string& nick) {
    w.Int(actor);
    w.Text(nick);
    w.Text(nick + "-id");
    WriteProperties(w, {});
}

/// A value of the Value index `type`, read from the step's packet.
Value ValueOf(std::size_t type, engine::net::Reader& r) {
    switch (type) {
        case 1:
            return r.U8();
        case 2:
            return r.Int();
        case 3:
            return std::bit_cast<float>(r.U32());  // not checked here: the client's reader must drop a bad one
        case 4:
            return (r.U8() & 1) != 0;
        case 5: {
            const auto raw = r.Raw(r.U8() % 24);
            return std::string(reinterpret_cast<const char*>(raw.data()), raw.size());
        }
        case 6:
            return Vector3{std::bit_cast<float>(r.U32()), std::bit_cast<float>(r.U32()), std::bit_cast<float>(r.U32())};
        case 7:
            return Quaternion{std::bit_cast<float>(r.U32()), std::bit_cast<float>(r.U32()),
                              std::bit_cast<float>(r.U32()), std::bit_cast<float>(r.U32())};
        case 8:
            return PlayerArg{r.Int()};
        default:
            return std::monostate{};
    }
}

struct Member {
    Device device{{.name = "fuzz"}};

    void Step() {
        DeviceScope scope(device);
        device.Step(1.f / 60);
        if (!device.Faults().empty()) {
            for (const auto& fault : device.Faults()) std::fprintf(stderr, "fault: %s\n", fault.c_str());
            std::abort();
        }
    }
    void Receive(const std::vector<std::uint8_t>& packet) {
        DeviceScope scope(device);
        RelayClient::Of(device).ReceiveForTest(packet);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::net::Endpoint& server = Server();
    Member member;
    RelayClient* client = nullptr;
    {
        DeviceScope scope(member.device);
        content::avatar::InstallAvatarLayers();
        member.device.Scenes().Register("Arena", [](Scene&) {
            SceneObject& board = SceneObject::Create("GameManager");
            board.AddComponent<RelayView>().viewId = kBoardView;
            board.AddComponent<match::GameManager>();
            board.AddComponent<match::GameManagerPhoton>();
        });
        member.device.Scenes().LoadNow("Arena");
        client = &RelayClient::Of(member.device);
        client->SetServer("127.0.0.1", server.Port());
        if (!client->ConnectToRegion(0, "1.0")) return 0;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!client->IsConnected() && std::chrono::steady_clock::now() < until) {
        for (engine::net::NetEvent e; server.Poll(e);) {
        }
        member.Step();
    }
    if (!client->IsConnected()) {
        std::fprintf(stderr, "the client could not connect; input skipped\n");
        return 0;
    }

    fuzz::Input in(data, size);
    const int master = 1 + (in.Byte() & 1);
    member.Receive(Op(ServerOp::Welcome, [](Writer& w) { w.Text("eu"); }));
    member.Receive(Op(ServerOp::RoomJoined, [&](Writer& w) {
        w.Text("Arena-1");
        w.U8(8);
        w.Bool(true);
        w.Bool(true);
        WriteProperties(w, {});
        w.Int(1);
        w.Int(master);
        w.Packed(2);
        WritePlayer(w, 1, "Ana");
        WritePlayer(w, 2, "Bo");
    }));
    {
        DeviceScope scope(member.device);
        if (!client->CurrentRoom()) std::abort();
        // Built whole before they wake, as the game instantiates its avatars.
        for (int view : {kOwnView, kOtherView}) {
            const auto avatar = SceneObject::CreateTemplate(view == kOwnView ? "Own" : "Other");
            BuildAvatar(*avatar, view);
            Instantiate(*avatar);
        }
    }
    member.Step();

    static const std::vector<RelayMethods::Signature> methods = RelayMethods::Signatures();
    int frames = 0;
    while (!in.Empty()) {
        const std::uint8_t how = in.Byte();
        const std::uint8_t pick = in.Byte();
        const auto packet = in.Packet();
        static constexpr int kSenders[] = {2, 1, 3, 2};
        static constexpr int kViews[] = {kOtherView, kOwnView, kBoardView, 3001};
        const int sender = kSenders[(how >> 2) & 3];
        const int view = kViews[(how >> 4) & 3];
        if (((how >> 2) & 3) == 3) member.Receive(Op(ServerOp::MasterSwitched, [](Writer& w) { w.Int(2); }));
        switch (how & 3) {
            case 0:
            case 1: {
                if (methods.empty()) break;
                const RelayMethods::Signature& method = methods[pick % methods.size()];
                member.Receive(Op(ServerOp::Rpc, [&](Writer& w) {
                    w.Int(sender);
                    w.Int(view);
                    w.Text(method.name);
                    if ((how & 3) == 0) {
                        engine::net::Reader r(packet);
                        std::vector<Value> args;
                        for (std::size_t type : method.types) args.push_back(ValueOf(type, r));
                        WriteValues(w, args);
                    } else {
                        w.Raw(packet);
                    }
                    w.U32(5000);
                    w.U32(0);
                }));
                break;
            }
            case 2:
                member.Receive(Op(ServerOp::Stream, [&](Writer& w) {
                    w.Int(sender);
                    w.Int(view);
                    w.Raw(packet);
                }));
                break;
            default:
                member.Receive(std::vector<std::uint8_t>(packet.begin(), packet.end()));
                break;
        }
        if ((how & 0x80) || ++frames % 8 == 0) member.Step();
    }
    member.Step();
    {
        DeviceScope scope(member.device);
        client->Disconnect();
    }
    for (engine::net::NetEvent e; server.Poll(e);) {
    }
    return 0;
}
