#pragma once
// What the two LAN targets share: a networked component with variables and messages of each
// kind, the lobby's templates, and a device set up the way a game sets up its LAN manager.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/lan.h"
#include "engine/net/lan_manager.h"
#include "engine/scene/scene.h"

namespace fuzz {

using namespace engine;
using namespace engine::lan;

/// A networked gauge: a number, a place and a label as variables; a command, a client call and
/// an event that change them.
class Gauge : public LanBehaviour {
public:
    int value = 0;
    Vector3 place;
    std::string label;

    static inline const std::uint32_t kCmdSet = net::NameHash("Gauge:Cmd:CmdSet");
    static inline const std::uint32_t kRpcShow = net::NameHash("Gauge:Rpc:RpcShow");
    static inline const std::uint32_t kEventHit = net::NameHash("Gauge:Event:EventHit");

    float GetNetworkSendInterval() const override { return 0; }
    bool OnSerialize(net::Writer& w, bool initial) override {
        if (!initial) w.Packed(syncVarDirtyBits());
        if (initial || (syncVarDirtyBits() & 1)) w.Int(value);
        if (initial || (syncVarDirtyBits() & 2)) w.Vec3(place);
        if (initial || (syncVarDirtyBits() & 4)) w.Text(label);
        return initial || syncVarDirtyBits() != 0;
    }
    void OnDeserialize(net::Reader& r, bool initial) override {
        const std::uint32_t mask = initial ? 7 : r.Packed();
        const int v = (mask & 1) ? r.Int() : value;
        const Vector3 p = (mask & 2) ? r.Vec3() : place;
        const std::string l = (mask & 4) ? r.Text() : label;
        if (!r.Ok() || !r.AtEnd()) return;
        value = v, place = p, label = l;
    }
};

inline const bool kGaugeRegistered = [] {
    LanBehaviour::RegisterMessage(typeid(Gauge), LanBehaviour::Kind::Command, Gauge::kCmdSet,
                                  [](LanBehaviour& b, net::Reader& r) {
                                      const int v = r.Int();
                                      if (!r.Ok() || !r.AtEnd()) return;
                                      static_cast<Gauge&>(b).value = v;
                                      b.SetDirtyBit(1);
                                  });
    LanBehaviour::RegisterMessage(typeid(Gauge), LanBehaviour::Kind::ClientCall, Gauge::kRpcShow,
                                  [](LanBehaviour& b, net::Reader& r) {
                                      const std::string label = r.Text();
                                      r.Quat();
                                      if (r.Ok() && r.AtEnd()) static_cast<Gauge&>(b).label = label;
                                  });
    LanBehaviour::RegisterMessage(typeid(Gauge), LanBehaviour::Kind::Event, Gauge::kEventHit,
                                  [](LanBehaviour& b, net::Reader& r) {
                                      const int damage = r.Int();
                                      r.Bool();
                                      if (r.Ok() && r.AtEnd()) static_cast<Gauge&>(b).value -= damage;
                                  });
    return LanBehaviour::RegisterClassChannel("Gauge", 0);
}();

class Seat : public LanLobbyPlayer {};

/// One device with a lobby scene, a play scene holding a networked scene object (scene id 7),
/// and a lobby manager with a seat and a gauge as templates.
struct LanDevice {
    Device device{{.name = "fuzz"}};
    std::unique_ptr<SceneObject> seat, avatar;
    LanLobbyManager* manager = nullptr;

    LanDevice() {
        DeviceScope scope(device);
        auto board = [](Scene&) {
            SceneObject& o = SceneObject::Create("Board");
            o.AddComponent<NetIdentity>().sceneId = 7;
            o.AddComponent<Gauge>();
        };
        device.Scenes().Register("Lobby", board);
        device.Scenes().Register("Arena", board);
        device.Scenes().LoadNow("Lobby");
        seat = SceneObject::CreateTemplate("Seat");
        seat->AddComponent<NetIdentity>().assetId = "Seat";
        seat->GetComponent<NetIdentity>()->localPlayerAuthority = true;
        seat->AddComponent<Seat>();
        avatar = SceneObject::CreateTemplate("Avatar");
        avatar->AddComponent<NetIdentity>().assetId = "Avatar";
        avatar->GetComponent<NetIdentity>()->localPlayerAuthority = true;
        avatar->AddComponent<Gauge>();
        SceneObject& o = SceneObject::Create("LobbyManager");
        DontDestroyOnLoad(o);
        manager = &o.AddComponent<LanLobbyManager>();
        manager->networkPort = 0;
        manager->serverBindAddress = "127.0.0.1";
        manager->maxPlayers = 4;
        manager->lobbyScene = "Lobby";
        manager->playScene = "Arena";
        manager->lobbyPlayerPrefab = seat.get();
        manager->gamePlayerPrefab = avatar.get();
    }

    /// One frame; a fault (a throw inside the frame) is a finding.
    void Step() {
        DeviceScope scope(device);
        device.Step(1.f / 60);
        if (!device.Faults().empty()) std::abort();
    }
};

/// Polls `far` and steps the device until `done`; false after a second.
inline bool Pump(LanDevice& d, net::Endpoint& far, const std::function<bool()>& done,
                 const std::function<void(net::NetEvent&)>& onFar = {}) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) {
        for (net::NetEvent e; far.Poll(e);)
            if (onFar) onFar(e);
        d.Step();
        if (done()) return true;
    }
    return false;
}

}  // namespace fuzz
