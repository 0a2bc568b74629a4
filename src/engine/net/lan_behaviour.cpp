/*
 * Sends a behaviour's commands, client calls and events, and answers questions about its role by
 * asking the object's NetIdentity. Commands go through the device's LanClient and the other two
 * kinds through its LanServer, so a call made on the wrong side is logged and dropped. All three
 * share one message layout, built by Body. On a host a command skips the link and runs its
 * receiver directly.
 */
#include "engine/core/log.h"
#include "engine/net/lan.h"

namespace engine::lan {

namespace {

// The arguments go in without a length, so they run to the end of the message. RunCall in the
// client reads id and netId back in this order, and the receiver takes the rest.
net::Writer Body(std::uint32_t id, std::uint32_t netId, const net::Writer& arguments) {
    net::Writer w;
    w.Packed(id);
    w.Packed(netId);
    w.Raw(arguments.Bytes());
    return w;
}

}  // namespace

void LanBehaviour::SendCommandInternal(std::uint32_t id, const net::Writer& arguments, std::string_view name) {
    LanClient* client = Device::Current().Find<LanClient>();
    if (!client || !client->active()) {
        Log::Error("Command function {} called on server.", name);
        return;
    }
    // This comes before the authority test, so the host may command objects that it does not own.
    if (isServer()) {
        // The host's own copy: the body runs here and now, and nothing travels.
        std::type_index cls = typeid(void);
        // FindMessage fills cls with the class that registered the id. The types must match
        // exactly, since the receiver is handed *this as that class.
        if (Receiver receive = FindMessage(Kind::Command, id, &cls); receive && std::type_index(typeid(*this)) == cls) {
            net::Reader r(arguments.Bytes());
            receive(*this, r);
        }
        return;
    }
    if (!hasAuthority()) {
        Log::Warning("Trying to send command for object without authority: {}", name);
        return;
    }
    client->Send(MsgType::Command, Body(id, netId(), arguments), 0);
}

void LanBehaviour::SendRpcInternal(std::uint32_t id, const net::Writer& arguments, std::string_view name) {
    LanServer* server = Device::Current().Find<LanServer>();
    if (!server || !server->active()) {
        Log::Error("RPC Function {} called on client.", name);
        return;
    }
    server->SendToReady(MsgType::ClientCall, Body(id, netId(), arguments), 0);
}

void LanBehaviour::SendEventInternal(std::uint32_t id, const net::Writer& arguments, std::string_view name) {
    LanServer* server = Device::Current().Find<LanServer>();
    if (!server || !server->active()) {
        Log::Error("Event {} called on client.", name);
        return;
    }
    server->SendToReady(MsgType::SyncEvent, Body(id, netId(), arguments), 0);
}

bool LanBehaviour::OnSerialize(net::Writer& writer, bool initialState) {
    // A class without variables: nothing in the initial state, the empty mask later.
    if (!initialState) writer.Packed(0);
    return false;
}

// Must take exactly what OnSerialize wrote: one packed mask in an update, nothing in an initial
// state.
void LanBehaviour::OnDeserialize(net::Reader& reader, bool initialState) {
    if (!initialState) reader.Packed();
}

NetIdentity* LanBehaviour::identity() const { return Object().GetComponent<NetIdentity>(); }
// Gives 0 when the object has no identity. The client's spawn handlers refuse 0 as an id, so it
// never names a spawned copy.
std::uint32_t LanBehaviour::netId() const {
    const NetIdentity* id = identity();
    return id ? id->netId : 0;
}
bool LanBehaviour::isServer() const {
    const NetIdentity* id = identity();
    return id && id->isServer();
}
bool LanBehaviour::isClient() const {
    const NetIdentity* id = identity();
    return id && id->isClient();
}
bool LanBehaviour::isLocalPlayer() const {
    const NetIdentity* id = identity();
    return id && id->isLocalPlayer();
}
bool LanBehaviour::hasAuthority() const {
    const NetIdentity* id = identity();
    return id && id->hasAuthority();
}
Connection* LanBehaviour::connectionToServer() const {
    const NetIdentity* id = identity();
    return id ? id->connectionToServer() : nullptr;
}
Connection* LanBehaviour::connectionToClient() const {
    const NetIdentity* id = identity();
    return id ? id->connectionToClient() : nullptr;
}

}  // namespace engine::lan
