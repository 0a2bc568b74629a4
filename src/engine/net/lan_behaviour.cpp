#include "engine/net/lan.h"

namespace engine::lan {

// TODO: issue 10 sends commands, client calls and events through the device's LanClient and
// LanServer, with the wrong-side texts, and runs a host's own command at once.

bool LanBehaviour::OnSerialize(net::Writer& writer, bool initialState) {
    // A class without variables: nothing in the initial state, the empty mask later.
    if (!initialState) writer.Packed(0);
    return false;
}

void LanBehaviour::OnDeserialize(net::Reader& reader, bool initialState) {
    if (!initialState) reader.Packed();
}

NetIdentity* LanBehaviour::identity() const { return Object().GetComponent<NetIdentity>(); }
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
