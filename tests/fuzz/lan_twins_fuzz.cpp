// The game's LAN twins on a joining device, fed what a server may send: client calls and events
// of every registered row, and variable updates, with any argument bytes. The device holds the
// match controller's scene object and two avatars (its own player and another's), each with every
// LAN twin of an avatar beside its logic. Each step of the input is a byte (bits 0-1: a client
// call, an event, an update or a raw frame; bits 2-3: to its own avatar, the other one or the
// scene object; bits 4-5: an update's channel; bit 7: run a frame after it), a byte that picks
// the row, the component or a raw frame's channel, and a packet: the arguments, the update or
// the frame. Nothing a server sends may crash the game or throw inside its frame.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/player/avatar_layers.h"
#include "engine/net/lan.h"
#include "engine/net/wire/endpoint.h"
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
using namespace engine::lan;

constexpr std::uint32_t kBoardSceneId = 7;
constexpr std::uint32_t kBoardNetId = 9, kOwnNetId = 5, kOtherNetId = 6;

/// The server end: a bare endpoint that takes every connection and says nothing.
engine::net::Endpoint& Server() {
    static auto server = engine::net::Endpoint::Listen(
        {"127.0.0.1", 0}, {.channels = kChannelCount, .maxPeers = 4000, .maxPacketBytes = kMaxFrameBytes});
    if (!server) std::abort();
    return *server;
}

void BuildAvatar(SceneObject& o) {
    o.AddComponent<NetIdentity>().assetId = "Avatar";
    o.GetComponent<NetIdentity>()->localPlayerAuthority = true;
    o.AddComponent<player::PlayerManager>();
    o.AddComponent<player::PlayerManagerLokar>();
    o.AddComponent<::net::TransformSync>();
    o.AddComponent<::net::TransformSyncLokar>();
    o.AddComponent<weapons::BasicLauncherShooter>();
    o.AddComponent<weapons::BasicLauncherShooterLokar>();
    o.AddComponent<weapons::WeaponManager>();
    o.AddComponent<weapons::WeaponManagerLokar>();
    o.AddComponent<player::PlayerAnimationController>();
    o.AddComponent<player::PlayerAnimationControllerLokar>();
    o.AddComponent<player::PlayerHealth>();
    o.AddComponent<player::PlayerHealthLokar>();
    o.AddComponent<player::PlayerId>();
    o.AddComponent<player::PlayerIdLokar>();
    o.AddComponent<player::PropackEffector>();
    o.AddComponent<player::PropackEffectorLokar>();
    o.AddComponent<player::PlayerConfig>();
    o.AddComponent<player::PlayerConfigLokar>();
    o.AddComponent<match::GamePlayEventSync>();
    o.AddComponent<match::GamePlayEventSyncLokar>();
}

/// Every variable of the object's twins, as a spawn carries them.
void WriteInitialStates(engine::net::Writer& w, SceneObject& o) {
    const auto twins = o.GetComponents<LanBehaviour>();
    w.Packed(static_cast<std::uint32_t>(twins.size()));
    for (LanBehaviour* twin : twins) {
        engine::net::Writer state;
        twin->OnSerialize(state, true);
        w.Packed(static_cast<std::uint32_t>(state.Size()));
        w.Raw(state.Bytes());
    }
}

struct Guest {
    Device device{{.name = "fuzz"}};
    std::unique_ptr<SceneObject> avatar;

    Guest() {
        DeviceScope scope(device);
        content::avatar::InstallAvatarLayers();
        device.Scenes().Register("Arena", [](Scene&) {
            SceneObject& board = SceneObject::Create("GameManager");
            board.AddComponent<NetIdentity>().sceneId = kBoardSceneId;
            board.AddComponent<match::GameManager>();
            board.AddComponent<match::GameManagerLokar>();
        });
        device.Scenes().LoadNow("Arena");
        avatar = SceneObject::CreateTemplate("Avatar");
        BuildAvatar(*avatar);
        LanClient& client = LanClient::Of(device);
        client.RegisterPrefab(*avatar, "Avatar");
        client.Connect("127.0.0.1", Server().Port());
    }

    void Step() {
        DeviceScope scope(device);
        device.Step(1.f / 60);
        if (!device.Faults().empty()) {
            for (const auto& fault : device.Faults()) std::fprintf(stderr, "fault: %s\n", fault.c_str());
            std::abort();
        }
    }
    void Receive(std::uint16_t type, const engine::net::Writer& body, std::uint8_t channel = 0) {
        DeviceScope scope(device);
        LanClient::Of(device).ReceiveForTest(Frame(type, body.Bytes()), channel);
    }
    void Spawn(std::uint32_t netId) {
        engine::net::Writer w;
        w.Packed(netId);
        w.Text("Avatar");
        w.Vec3({static_cast<float>(netId), 0, 0});
        w.Quat({0, 0, 0, 1});
        WriteInitialStates(w, *avatar);
        Receive(MsgType::ObjectSpawn, w);
    }
};

/// A call of that kind, by the index of its row among every registered row of the kind.
engine::net::Writer Call(LanBehaviour::Kind kind, std::uint8_t row, std::uint32_t netId,
                         std::span<const std::uint8_t> args) {
    static const std::vector<std::uint32_t> calls = LanBehaviour::MessageIds(LanBehaviour::Kind::ClientCall);
    static const std::vector<std::uint32_t> events = LanBehaviour::MessageIds(LanBehaviour::Kind::Event);
    const auto& ids = kind == LanBehaviour::Kind::ClientCall ? calls : events;
    engine::net::Writer w;
    w.Packed(ids.empty() ? 0 : ids[row % ids.size()]);
    w.Packed(netId);
    w.Raw(args);
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::net::Endpoint& server = Server();
    Guest guest;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!LanClient::Of(guest.device).isConnected() && std::chrono::steady_clock::now() < until) {
        for (engine::net::NetEvent e; server.Poll(e);) {
        }
        guest.Step();
    }
    if (!LanClient::Of(guest.device).isConnected()) {
        std::fprintf(stderr, "the client could not connect; input skipped\n");
        return 0;
    }
    {
        DeviceScope scope(guest.device);
        engine::net::Writer board;
        board.Packed(kBoardNetId);
        board.Packed(kBoardSceneId);
        SceneObject* controller = nullptr;
        for (NetIdentity* id : FindObjectsOfType<NetIdentity>(true))
            if (id->sceneId == kBoardSceneId) controller = &id->Object();
        if (!controller) std::abort();
        WriteInitialStates(board, *controller);
        guest.Receive(MsgType::ObjectSpawnScene, board);
    }
    guest.Spawn(kOwnNetId);
    guest.Spawn(kOtherNetId);
    engine::net::Writer owner;
    owner.Packed(kOwnNetId);
    owner.Int(0);
    guest.Receive(MsgType::Owner, owner);
    guest.Step();

    fuzz::Input in(data, size);
    int frames = 0;
    while (!in.Empty()) {
        const std::uint8_t how = in.Byte();
        const std::uint8_t pick = in.Byte();
        const auto packet = in.Packet();
        const std::uint32_t netId = (how & 4) ? ((how & 8) ? kBoardNetId : kOtherNetId) : kOwnNetId;
        switch (how & 3) {
            case 0:
                guest.Receive(MsgType::ClientCall, Call(LanBehaviour::Kind::ClientCall, pick, netId, packet));
                break;
            case 1:
                guest.Receive(MsgType::SyncEvent, Call(LanBehaviour::Kind::Event, pick, netId, packet));
                break;
            case 2: {
                engine::net::Writer w;
                w.Packed(netId);
                w.Packed(pick % 16);
                w.Raw(packet);
                guest.Receive(MsgType::UpdateVars, w, (how >> 4) & 3);
                break;
            }
            default: {
                DeviceScope scope(guest.device);
                LanClient::Of(guest.device).ReceiveForTest(packet, pick % kChannelCount);
                break;
            }
        }
        if ((how & 0x80) || ++frames % 8 == 0) guest.Step();
    }
    guest.Step();
    {
        DeviceScope scope(guest.device);
        LanClient::Of(guest.device).Disconnect();
    }
    for (engine::net::NetEvent e; server.Poll(e);) {
    }
    return 0;
}
