#pragma once
// Three devices sharing one avatar over either transport, for the tests of the player and weapon
// twins: on every copy the transport's twin beside a logic component that records what reaches it.
//
//   class HealthTwins : public twintest::TwinDevices {};
//   TEST_P(HealthTwins, ...) {
//       ASSERT_TRUE(Start());
//       auto copies = Avatar<PlayerHealthLokar, PlayerHealthPhoton, HealthRecord>(1);  // device 1's
//       { auto on = On(1); Logic<HealthRecord>(copies, 1).Mediator()->SendPlayerHealthData(40); }
//   }
//   INSTANTIATE_TEST_SUITE_P(, HealthTwins, twintest::kBothTransports, twintest::TransportName);

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/lan.h"
#include "engine/net/relay.h"
#include "engine/net/wire/buffer.h"
#include "game/net/net_fixture.h"
#include "game/player/player_participant.h"

namespace twintest {

enum class Transport { Lan, Relay };

inline const auto kBothTransports = testing::Values(Transport::Lan, Transport::Relay);
inline std::string TransportName(const testing::TestParamInfo<Transport>& info) {
    return info.param == Transport::Lan ? "Lan" : "Relay";
}

class TwinDevices : public nettest::NetDevices, public testing::WithParamInterface<Transport> {
protected:
    Transport Mode() const { return mode_; }

    /// Joins the three devices over `mode`: a LAN game hosted by device 0, or a relay room whose
    /// master client is device 0.
    bool Start(Transport mode) {
        mode_ = mode;
        return mode == Transport::Lan ? StartLan() : StartRelay();
    }
    /// Over the test's parameter.
    bool Start() { return Start(GetParam()); }

    /// One avatar of device `owner`, with the transport's twin and then `Logic` on every copy.
    /// With `bot`, the owner's copy is a bot that the owner's device runs.
    template <class LanTwin, class RelayTwin, class Logic>
    std::vector<engine::SceneObject*> Avatar(int owner, bool bot = false) {
        const auto build = [this, owner, bot](engine::SceneObject& o, int device) {
            player::IPlayerParticipant* twin = nullptr;
            if (mode_ == Transport::Lan)
                twin = &o.AddComponent<LanTwin>();
            else
                twin = &o.AddComponent<RelayTwin>();
            Logic& logic = o.AddComponent<Logic>();
            if (bot && device == owner) {
                twin->SetIsAI(true);
                logic.SetIsAI(true);
            }
        };
        const std::string name = "Avatar" + std::to_string(++avatars_);
        return mode_ == Transport::Lan ? SpawnLan(name, build, owner) : MakeRelayObject(name, build, owner);
    }

    template <class C>
    static C& Part(const std::vector<engine::SceneObject*>& copies, int device) {
        return *copies.at(static_cast<std::size_t>(device))->GetComponent<C>();
    }

    /// A call by name on device `from`'s view of the object, to the others: what any member of
    /// the room can send, whoever owns the object.
    template <class... A>
    void RelayCallFrom(int from, const std::vector<engine::SceneObject*>& copies, std::string_view method,
                       const A&... args) {
        auto on = On(from);
        Part<engine::relay::RelayView>(copies, from).Rpc(method, engine::relay::RpcTarget::Others, args...);
    }

    /// A frame from the server as device `device`'s client would take it off the socket: a
    /// message of `type` with that id for the object, carrying `arguments` as they stand.
    void LanFrameTo(int device, const std::vector<engine::SceneObject*>& copies, std::uint16_t type, std::uint32_t id,
                    const engine::net::Writer& arguments) {
        auto on = On(device);
        engine::net::Writer body;
        body.Packed(id);
        body.Packed(Part<engine::lan::NetIdentity>(copies, device).netId);
        body.Raw(arguments.Bytes());
        engine::lan::LanClient::Of(Dev(device)).ReceiveForTest(engine::lan::Frame(type, body.Bytes()), 0);
    }

private:
    Transport mode_ = Transport::Lan;
    int avatars_ = 0;
};

}  // namespace twintest
