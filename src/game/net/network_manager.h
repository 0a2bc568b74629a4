#pragma once
// NetworkManager: the relay network manager: the connection, the lobby and the current room.

#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace net {

class NetworkManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<NetworkManager>> Instance;

    /// The current room was entered by quick play.
    bool IsQuickJoin = false;
    // TODO: issue 10 follows the relay client's connection; until then it stays false.
    /// The relay client is connected.
    bool connectedToRelay = false;
    /// Raised with the JSON text of the room property "GSD" when the room's properties are read.
    engine::Event<void(const std::string&)> settingsReceived;

    void Awake() override {
        if (!Instance.Get().Get()) Instance = this;
    }
    // TODO: issue 10 builds the relay rooms (create, join, leave, master changes, "RT").
    /// Leaves the current room 2 s later to move on to another.
    void JoinAnotherRoom() {}
    /// Asks the relay service to make the local player the master client.
    void MakeMeMasterClient() {}
};

/// Subscribes the match settings holder to the relay room manager's settings-received event.
class NetworkManagerEventRegister : public engine::Behaviour {
    // TODO: issue 10 subscribes the settings holder's OnGameStartDataReceived to
    // NetworkManager::settingsReceived when enabled and removes it when disabled.
};

/// The LAN advertisement record.
struct BroadcastData {
    std::string mazeName;
    // TODO: issue 10 adds the rest of the advertisement.
};

}  // namespace net
