#pragma once
// NetworkManager: the relay network manager: the connection, the lobby and the current room.

#include <functional>
#include <string>

#include "engine/core/datetime.h"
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
    bool IsPlay = false;
    /// The connection closed without the player leaving; read and cleared by the menu's return.
    bool openDisconnectPopup = false;
    bool isExitedFromOnline = false;  ///< set by DisconnectPhoton
    /// Run and cleared when the relay lobby is joined.
    std::function<void()> QuickJoinButtonAction;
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
    /// The player's own disconnection from the relay service.
    void DisconnectPhoton() {}
    /// The master writes the remaining round time to the room.
    void UpdateRoundTime(engine::TimeSpan remaining) {}
    void CreatePrivateRoom() {}
    void LeaveRoom() {}
};

/// Connects to the relay service in a region (4 stands for the saved region).
class PhotonLauncher {
public:
    PhotonLauncher() = delete;
    // TODO: issue 10 connects, or joins a random room when already connected.
    static void Connect(int regionCode) {}
};

/// Whether the device reaches the network.
class InternetConnectionChecker {
public:
    InternetConnectionChecker() = delete;
    // TODO: issue 10 checks Wi-Fi, LAN, the hotspot and carrier data; until then always connected.
    static bool IsDeviceConnectedToNetwork() { return true; }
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
