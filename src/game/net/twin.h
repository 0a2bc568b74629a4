#pragma once
// The one mechanism behind every transport twin: a message is one row that names it and its
// body, and the row knows its wire id, its argument encoding and which side may send and run it.
//
// LAN twin (a LanBehaviour): each command, client call and synchronised event is a row. The id
// is NameHash(class name + ":Cmd:" / ":Rpc:" / ":Event:" + name); the class is registered once,
// with its channel, when its first row is made.
//
//   class GameManagerLokar : public net::LanTwin<GameManagerLokar>, public match::IGameManagerParticipant {
//   public:
//       static constexpr std::string_view kClassName = "GameManagerLokar";
//       static constexpr std::uint8_t kChannel = 4;
//       void RpcStartGame() override { if (LanServerActive()) rpcStartGame.Send(*this); }
//   private:
//       void RpcStartGameMethod();  // runs on every client, the host's own included
//       static inline const net::ClientCall<&GameManagerLokar::RpcStartGameMethod> rpcStartGame{"RpcStartGameMethod"};
//   };
//
// Sending from the wrong side, and running on the wrong side, log the LAN texts and do nothing
// ("Command function X called on server.", "RPC Function X called on client.", "Event X called on
// client.", and on arrival "Command X called on client.", "RPC X called on server.", "Event X
// called on server."). Arguments: int and byte as packed numbers, bool a byte, text, float, vector
// and quaternion (engine/net/wire/buffer.h); a message that does not read cleanly is dropped.
//
// Relay twin (a Behaviour beside the object's RelayView): each received call is a method
// registered by name with RelayMethods; sends go through Call(name, target, args...).
//
// Player families add the copy rules (PlayerTwinRules): a send leaves only a copy that is the
// local player's or a bot's; an arrival acts only on a copy that is neither; on the relay an
// arrival also acts only when its sender owns the view (or is the master client, where the family
// allows it).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/net/wire/buffer.h"
#include "engine/net/lan.h"
#include "engine/net/relay.h"
#include "engine/scene/object.h"

namespace net {

// ---- LAN argument encoding ----

template <class T>
void LanWrite(engine::net::Writer& w, const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>)
        w.Bool(v);
    else if constexpr (std::is_same_v<D, std::uint8_t>)
        w.Byte(v);
    else if constexpr (std::is_same_v<D, int>)
        w.Int(v);
    else if constexpr (std::is_same_v<D, float>)
        w.F32(v);
    else if constexpr (std::is_same_v<D, std::string>)
        w.Text(v);
    else if constexpr (std::is_same_v<D, engine::Vector3>)
        w.Vec3(v);
    else if constexpr (std::is_same_v<D, engine::Quaternion>)
        w.Quat(v);
    else
        static_assert(sizeof(T) == 0, "a LAN message carries bool, byte, int, float, text, vector or quaternion");
}

template <class T>
std::decay_t<T> LanRead(engine::net::Reader& r) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>)
        return r.Bool();
    else if constexpr (std::is_same_v<D, std::uint8_t>)
        return r.Byte();
    else if constexpr (std::is_same_v<D, int>)
        return r.Int();
    else if constexpr (std::is_same_v<D, float>)
        return r.F32();
    else if constexpr (std::is_same_v<D, std::string>)
        return r.Text();
    else if constexpr (std::is_same_v<D, engine::Vector3>)
        return r.Vec3();
    else if constexpr (std::is_same_v<D, engine::Quaternion>)
        return r.Quat();
}

/// The guard of a LAN operation that only a client may run: true when this device runs a LAN
/// client; otherwise logs the warning "[Client] function '<signature>' called on server" and
/// answers false. `signature` is the operation's full signature as the warning names it.
bool ClientOnly(std::string_view signature);

/// The id of a LAN message of class `cls` ("Cmd", "Rpc" or "Event").
inline std::uint32_t LanMessageId(std::string_view cls, std::string_view kind, std::string_view name) {
    std::string text;
    text.reserve(cls.size() + kind.size() + name.size() + 2);
    text.append(cls).append(":").append(kind).append(":").append(name);
    return engine::net::NameHash(text);
}

/// The base of every LAN twin: gives its class's rows access to the protected sends.
template <class Self>
class LanTwin : public engine::lan::LanBehaviour {
public:
    std::uint8_t GetNetworkChannel() const override { return Self::kChannel; }

    /// The LAN roles of this device.
    static bool LanServerActive() { return engine::lan::LanServer::Of(engine::Device::Current()).active(); }
    static bool LanClientActive() { return engine::lan::LanClient::Of(engine::Device::Current()).active(); }

    /// Declares the class's channel; a twin's first row reads it, so it is there before any use.
    static bool Declared() {
        static const bool declared = RegisterClassChannel(Self::kClassName, Self::kChannel);
        return declared;
    }
};

namespace detail {

template <class M>
struct MemberTraits;
template <class C, class... A>
struct MemberTraits<void (C::*)(A...)> {
    using Class = C;
    using Args = std::tuple<std::decay_t<A>...>;
};

/// One LAN row: its id, its name and the receiver the layer calls with the arguments' bytes.
template <auto Body, engine::lan::LanBehaviour::Kind K>
class LanRow {
    using Traits = MemberTraits<decltype(Body)>;
    using Twin = typename Traits::Class;
    using Args = typename Traits::Args;

public:
    explicit LanRow(std::string_view name) : name_(name), id_(LanMessageId(Twin::kClassName, KindWord(), name)) {
        Twin::Declared();
        engine::lan::LanBehaviour::RegisterMessage(typeid(Twin), K, id_, &Receive);
    }

    std::uint32_t Id() const { return id_; }
    std::string_view Name() const { return name_; }

protected:
    template <class... A>
    engine::net::Writer Write(const A&... args) const {
        static_assert(sizeof...(A) == std::tuple_size_v<Args>, "the row's arguments");
        engine::net::Writer w;
        [&]<std::size_t... I>(std::index_sequence<I...>) { (LanWrite<std::tuple_element_t<I, Args>>(w, args), ...); }
        (std::index_sequence_for<A...>{});
        return w;
    }

private:
    static constexpr std::string_view KindWord() {
        if constexpr (K == engine::lan::LanBehaviour::Kind::Command)
            return "Cmd";
        else if constexpr (K == engine::lan::LanBehaviour::Kind::ClientCall)
            return "Rpc";
        else
            return "Event";
    }
    static void Receive(engine::lan::LanBehaviour& target, engine::net::Reader& r) {
        Args args = [&]<std::size_t... I>(std::index_sequence<I...>) {
            return Args{LanRead<std::tuple_element_t<I, Args>>(r)...};  // braces: read left to right
        }
        (std::make_index_sequence<std::tuple_size_v<Args>>{});
        if (!r.Ok() || !r.AtEnd()) return;
        std::apply([&](auto&... a) { (static_cast<Twin&>(target).*Body)(a...); }, args);
    }

    std::string name_;
    std::uint32_t id_;
};

}  // namespace detail

/// A command: sent by a client copy with authority, run on the server's copy.
template <auto Body>
class Command : public detail::LanRow<Body, engine::lan::LanBehaviour::Kind::Command> {
public:
    using detail::LanRow<Body, engine::lan::LanBehaviour::Kind::Command>::LanRow;
    template <class Twin, class... A>
    void Send(Twin& from, const A&... args) const {
        from.SendCommandInternal(this->Id(), this->Write(args...), this->Name());
    }
};

/// A client call: sent by the server, run on every client.
template <auto Body>
class ClientCall : public detail::LanRow<Body, engine::lan::LanBehaviour::Kind::ClientCall> {
public:
    using detail::LanRow<Body, engine::lan::LanBehaviour::Kind::ClientCall>::LanRow;
    template <class Twin, class... A>
    void Send(Twin& from, const A&... args) const {
        from.SendRpcInternal(this->Id(), this->Write(args...), this->Name());
    }
};

/// A synchronised event: raised by the server, raised on every client's copy. The server sends
/// it only while its own copy has a subscriber (the twin's flag `subscribed`).
template <auto Body>
class SyncEvent : public detail::LanRow<Body, engine::lan::LanBehaviour::Kind::Event> {
public:
    using detail::LanRow<Body, engine::lan::LanBehaviour::Kind::Event>::LanRow;
    template <class Twin, class... A>
    void Send(Twin& from, bool subscribed, const A&... args) const {
        if (subscribed) from.SendEventInternal(this->Id(), this->Write(args...), this->Name());
    }
};

/// A synchronised variable's write on the server. On a host (a server with its own client) the
/// change hook runs at once with the new value, outside the class's hook guard; then the value is
/// stored and its dirty bit set, only when it changed, so an equal value is not sent again.
template <class T, class Hook>
void WriteSyncVar(engine::lan::LanBehaviour& twin, T& stored, const T& value, std::uint32_t bit, Hook&& hook) {
    if (engine::lan::LanServer::Of(engine::Device::Current()).localClientActive() && !twin.syncVarHookGuard) {
        twin.syncVarHookGuard = true;
        hook(value);
        twin.syncVarHookGuard = false;
    }
    if (value == stored) return;
    stored = value;
    twin.SetDirtyBit(bit);
}

// ---- relay twins ----

/// The base of every relay twin: its object's view and the calls through it.
class RelayTwin : public engine::Behaviour {
public:
    engine::relay::RelayView* View() const;
    /// A call by method name to `target`; dropped when the object has no view.
    template <class... A>
    void Call(std::string_view method, engine::relay::RpcTarget target, const A&... args) const {
        if (engine::relay::RelayView* view = View()) view->Rpc(method, target, args...);
    }
    /// The view belongs to this device.
    bool ViewIsMine() const;
    /// The sender of an arrival owns this object's view.
    bool FromOwner(const engine::relay::MessageInfo& info) const;
    /// The sender is the room's master client, or is the one that a switch replaced less than
    /// kMasterSwitchGraceSeconds ago (its calls sent before it learnt of the switch).
    bool FromMaster(const engine::relay::MessageInfo& info) const;
    /// This device is the master client of the room it is in.
    static bool IsMasterClient() {
        const engine::relay::RelayClient& client = engine::relay::RelayClient::Of(engine::Device::Current());
        const engine::relay::Player* local = client.LocalPlayer();
        const engine::relay::Room* room = client.CurrentRoom();
        return local && room && room->masterClientId == local->actorNumber;
    }
    static constexpr double kMasterSwitchGraceSeconds = 2;
};

/// The copy rules of the player families, for either twin.
struct PlayerTwinRules {
    bool isLocal = false;  ///< this copy is the device's own player
    bool isAI = false;     ///< this copy is a bot that this device drives
    bool MaySend() const { return isLocal || isAI; }
    bool MayReceive() const { return !isLocal && !isAI; }
};

}  // namespace net
