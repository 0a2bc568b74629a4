#pragma once
// Finding LAN games. MyNetworkDiscovery advertises the host's game or listens for others over the
// LAN layer's broadcast; HostData is one found game's row in the join screen, with a watchdog that
// drops the row when its host falls silent; NetworkDiscoveryEventRegister wires the discovery to
// the join screen.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/net/lan_manager.h"
#include "engine/scene/object.h"
#include "game/match/game_mode_manager.h"

namespace engine {
class Text;
}

namespace net {

class MyNetworkDiscovery : public engine::lan::LanDiscovery {
public:
    /// This device last started advertising.
    bool isAsServer = false;
    /// This device last started listening.
    bool isAsClient = false;
    /// Raised with the sender's address and the advertisement text.
    engine::Event<void(const std::string&, const std::string&)> onServerDetected;

    /// Starts advertising as host after a short wait.
    void StartBroadcasting();
    /// Starts listening for hosts after a short wait.
    void StartReceivingBroadcast();
    /// Stops either role, and cancels a start that is still waiting.
    void StopBroadcastOrReceiving();
    /// Initialises the discovery component; false when it could not.
    bool InitializeNetworkDiscovery();
    /// Raises onServerDetected.
    void OnServerDetected(const std::string& fromAddress, const std::string& data);
    void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) override;
    /// Initialises the discovery component.
    void Start() override;

private:
    /// The discovery the lobby manager holds, else this one.
    MyNetworkDiscovery& Held();

    /// Waits, initialises the discovery and runs the role's start.
    static engine::Sequence CallMethodAfterSomeTime(engine::Ref<MyNetworkDiscovery> self, std::function<void()> action);
    engine::SequenceHandle _pendingStart;
};

/// One found host's row in the LAN join screen.
class HostData : public engine::Behaviour {
public:
    /// The host's address, also the row's key in the join screen.
    std::string ipAddress;
    engine::Ref<engine::Text> hostName;
    engine::Ref<engine::Text> modeName;
    engine::Ref<engine::Text> joinedText;
    engine::Ref<engine::Text> availableText;
    match::GameMode gameMode = match::GameMode::DeathMatch;
    /// An advertisement from this address arrived since the last watchdog check.
    bool isSignalGetting = true;

    /// Starts the watchdog.
    void OnEnable() override;
    /// Stops the watchdog.
    void OnDisable() override;
    /// The row's join button: joins while the host advertises free places.
    void OnJoinButtonClicked();
    void OnJoinedValueChanged(int value);
    void OnAvailableValueChanged(int value);
    /// Every watchdog period: a row whose host fell silent leaves the list.
    engine::Sequence CheckIfSignalGetting();

private:
    engine::SequenceHandle _watchdog;
};

/// Connects the discovery's found hosts to the LAN join screen while enabled.
class NetworkDiscoveryEventRegister : public engine::Behaviour {
public:
    bool _registered = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace net
