#pragma once
// Several devices of one test, each with its own scene, joined on real loopback sockets: a LAN
// game hosted by the first device, or a relay room on a region served in the test's process.
//
//   class HealthTwins : public nettest::NetDevices {};
//   TEST_F(HealthTwins, ...) {
//       StartLan();                                   // device 0 hosts, 1 and 2 join
//       auto copies = SpawnLan("Soldier", Build, 1);  // device 1's object, a copy on every device
//       { auto on = On(1); ... }                      // act as device 1
//       ASSERT_TRUE(RunUntil([&] { return ...; }));
//   }
//
// Devices step on a virtual frame of 1/60 s; the sockets and the relay run on wall time, so
// tests wait for conditions (RunUntil), never for a number of frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/device.h"
#include "engine/net/lan.h"
#include "engine/net/relay.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "server/relay/region_host.h"

namespace nettest {

class NetDevices : public ::testing::Test {
protected:
    /// What a networked object is made of, on one device (its index given).
    using Build = std::function<void(engine::SceneObject& object, int device)>;

    explicit NetDevices(int count = 3) {
        for (int i = 0; i < count; ++i) {
            devices_.push_back(
                std::make_unique<engine::Device>(engine::DeviceOptions{.name = "d" + std::to_string(i)}));
            engine::DeviceScope scope(*devices_.back());
            devices_.back()->Scenes().Register("Arena", [](engine::Scene&) {});
            // Where the game goes when it leaves a room or loses its host: empty here.
            devices_.back()->Scenes().Register("Mainmenu", [](engine::Scene&) {});
            devices_.back()->Scenes().LoadNow("Arena");
        }
    }
    ~NetDevices() override {
        for (auto& d : devices_) {
            engine::DeviceScope scope(*d);
            engine::lan::LanClient::Of(*d).Disconnect();
            engine::lan::LanServer::Of(*d).Shutdown();
            engine::relay::RelayClient::Of(*d).Disconnect();
            EXPECT_TRUE(expectFaults_ || d->Faults().empty()) << Faults(*d);
        }
        templates_.clear();
    }

    int Count() const { return static_cast<int>(devices_.size()); }
    engine::Device& Dev(int i) { return *devices_.at(static_cast<std::size_t>(i)); }
    /// Makes device `i` current for the scope: `{ auto on = On(1); ... }`.
    engine::DeviceScope On(int i) { return engine::DeviceScope(Dev(i)); }

    /// Steps every device once.
    void Frame(float dt = 1.f / 60) {
        for (auto& d : devices_) {
            engine::DeviceScope scope(*d);
            d->Step(dt);
        }
    }
    /// Steps every device until `done` holds; false after `seconds` of wall time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 3) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    /// Steps every device for `seconds` of wall time: to show that something does not arrive.
    void Settle(double seconds = 0.3) {
        RunUntil([] { return false; }, seconds);
    }

    // ---- LAN ----

    /// Device 0 hosts (a server on loopback and its own local client); the others join it. Every
    /// client is ready when this returns true.
    bool StartLan() {
        {
            auto on = On(0);
            engine::lan::LanServer& server = engine::lan::LanServer::Of(Dev(0));
            server.RegisterHandler(engine::lan::MsgType::Ready,
                                   [&server](engine::lan::Message& m) { server.SetClientReady(*m.connection); });
            if (!server.Listen(0, "127.0.0.1")) return false;
        }
        // One at a time, so that the host numbers the connections in the devices' order.
        for (int i = 0; i < Count(); ++i) {
            {
                auto on = On(i);
                engine::lan::LanClient& client = engine::lan::LanClient::Of(Dev(i));
                client.onConnect.Add([&client](engine::lan::Connection&) { client.Ready(); });
                if (i == 0)
                    client.ConnectLocal();
                else
                    client.Connect("127.0.0.1", engine::lan::LanServer::Of(Dev(0)).Port());
            }
            const auto joined = [&] {
                int ready = 0;
                for (auto* c : engine::lan::LanServer::Of(Dev(0)).Connections()) ready += c->isReady ? 1 : 0;
                return engine::lan::LanClient::Of(Dev(i)).ready() && ready == i + 1;
            };
            if (!RunUntil(joined)) return false;
        }
        return true;
    }

    /// The host's connection to device `i`'s client (the local connection for device 0).
    engine::lan::Connection* HostConnectionTo(int i) {
        auto connections = engine::lan::LanServer::Of(Dev(0)).Connections();
        std::sort(connections.begin(), connections.end(),
                  [](auto* a, auto* b) { return a->connectionId < b->connectionId; });
        return i >= 0 && i < static_cast<int>(connections.size()) ? connections[static_cast<std::size_t>(i)] : nullptr;
    }

    /// Registers `assetId` on every device's client, made by `build`, then has the host spawn one.
    /// `owner` >= 0 gives device `owner` authority over it (a player's object); -1 leaves it the
    /// server's. Returns the copy on each device, by device index (null where none arrived).
    std::vector<engine::SceneObject*> SpawnLan(const std::string& assetId, const Build& build, int owner = -1) {
        for (int i = 0; i < Count(); ++i) {
            auto on = On(i);
            templates_.push_back(engine::SceneObject::CreateTemplate(assetId));
            engine::SceneObject& t = *templates_.back();
            engine::lan::NetIdentity& id = t.AddComponent<engine::lan::NetIdentity>();
            id.assetId = assetId;
            id.localPlayerAuthority = owner >= 0;
            build(t, i);
            engine::lan::LanClient::Of(Dev(i)).RegisterPrefab(t, assetId);
        }
        std::uint32_t netId = 0;
        {
            auto on = On(0);
            // The host's template is the first of the `Count()` just made.
            engine::SceneObject* hostTemplate = templates_[templates_.size() - static_cast<std::size_t>(Count())].get();
            engine::SceneObject& object = engine::Instantiate(*hostTemplate);
            engine::lan::LanServer& server = engine::lan::LanServer::Of(Dev(0));
            if (owner >= 0) {
                engine::lan::Connection* c = HostConnectionTo(owner);
                if (!c || !server.SpawnWithClientAuthority(object, *c)) return {};
            } else {
                server.Spawn(object);
            }
            netId = object.GetComponent<engine::lan::NetIdentity>()->netId;
        }
        std::vector<engine::SceneObject*> copies(static_cast<std::size_t>(Count()), nullptr);
        RunUntil([&] {
            bool all = true;
            for (int i = 0; i < Count(); ++i) {
                auto on = On(i);
                engine::lan::NetIdentity* found = engine::lan::NetIdentity::Find(netId);
                copies[static_cast<std::size_t>(i)] = found ? &found->Object() : nullptr;
                all = all && found;
            }
            return all;
        });
        return copies;
    }

    // ---- relay ----

    /// Serves a relay region in this process; every device connects and joins one room, which
    /// device 0 creates (and so is its master client). True when all are in the room.
    bool StartRelay(const std::string& room = "room", const engine::relay::Properties& properties = {}) {
        relay_ = std::make_unique<server::relay::RegionHost>(server::relay::RegionSettings{.region = 0, .name = "eu"});
        if (!relay_->Start("127.0.0.1", 0)) return false;
        for (int i = 0; i < Count(); ++i) {
            auto on = On(i);
            engine::relay::RelayClient& client = engine::relay::RelayClient::Of(Dev(i));
            client.SetServer("127.0.0.1", relay_->Port());
            client.SetNickName("Player" + std::to_string(i));
            if (!client.ConnectToRegion(0, "1.0")) return false;
        }
        if (!RunUntil([&] {
                for (int i = 0; i < Count(); ++i)
                    if (!engine::relay::RelayClient::Of(Dev(i)).IsConnectedAndReady()) return false;
                return true;
            }))
            return false;
        {
            auto on = On(0);
            engine::relay::RoomOptions options{.maxPlayers = 8};
            options.customRoomProperties = properties;
            engine::relay::RelayClient::Of(Dev(0)).CreateRoom(room, options, {});
        }
        if (!RunUntil([&] { return engine::relay::RelayClient::Of(Dev(0)).InRoom(); })) return false;
        for (int i = 1; i < Count(); ++i) {
            auto on = On(i);
            engine::relay::RelayClient::Of(Dev(i)).JoinRoom(room);
        }
        return RunUntil([&] {
            for (int i = 0; i < Count(); ++i) {
                const engine::relay::Room* r = engine::relay::RelayClient::Of(Dev(i)).CurrentRoom();
                if (!r || static_cast<int>(r->players.size()) != Count()) return false;
            }
            return true;
        });
    }

    /// Device `i`'s actor number in the room.
    int ActorOf(int i) {
        const engine::relay::Player* p = engine::relay::RelayClient::Of(Dev(i)).LocalPlayer();
        return p ? p->actorNumber : 0;
    }

    /// Makes one networked object on every device, with a view of one id: allocated by device
    /// `owner`, or a scene view (owned by the master client) when `owner` is -1. `build` adds the
    /// components (before the view starts). Returns the copy on each device, by device index.
    std::vector<engine::SceneObject*> MakeRelayObject(const std::string& name, const Build& build, int owner = -1) {
        int viewId = 0;
        if (owner >= 0) {
            auto on = On(owner);
            viewId = engine::relay::RelayClient::Of(Dev(owner)).AllocateViewId();
        } else {
            viewId = ++lastSceneView_;
        }
        std::vector<engine::SceneObject*> copies;
        for (int i = 0; i < Count(); ++i) {
            auto on = On(i);
            engine::SceneObject& object = engine::SceneObject::Create(name);
            object.AddComponent<engine::relay::RelayView>().viewId = viewId;
            build(object, i);
            copies.push_back(&object);
        }
        Frame();  // views start and register
        return copies;
    }

    /// Serving region, when StartRelay made one.
    server::relay::RegionHost* Relay() { return relay_.get(); }

    bool expectFaults_ = false;

private:
    static std::string Faults(const engine::Device& d) {
        std::string s;
        for (auto& f : d.Faults()) s += f + "\n";
        return s;
    }

    std::unique_ptr<server::relay::RegionHost> relay_;
    std::vector<std::unique_ptr<engine::Device>> devices_;
    std::vector<std::unique_ptr<engine::SceneObject>> templates_;
    int lastSceneView_ = 0;
};

}  // namespace nettest
