#include "game/net/network_discovery.h"

namespace net {

// ---- MyNetworkDiscovery ----

void MyNetworkDiscovery::StartBroadcasting() {
    // TODO: issue 10 starts advertising as host after a short wait.
}

void MyNetworkDiscovery::StartReceivingBroadcast() {
    // TODO: issue 10 starts listening for hosts after a short wait.
}

void MyNetworkDiscovery::StopBroadcastOrReceiving() {
    // TODO: issue 10 stops either role, and cancels a start that is still waiting.
}

bool MyNetworkDiscovery::InitializeNetworkDiscovery() {
    // TODO: issue 10 answers whether initialises the discovery component; false when it could not.
    return false;
}

void MyNetworkDiscovery::OnServerDetected(const std::string& fromAddress, const std::string& data) {
    // TODO: issue 10 raises onServerDetected.
}

void MyNetworkDiscovery::OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

engine::Sequence MyNetworkDiscovery::CallMethodAfterSomeTime(std::function<void()> action) {
    // TODO: issue 10 returns stops any role, waits, initialises the discovery and runs the role's start.
    co_return;
}

// ---- HostData ----

void HostData::OnEnable() {
    // TODO: issue 10 starts the watchdog.
}

void HostData::OnJoinButtonClicked() {
    // TODO: issue 10 the row's join button: joins while the host advertises free places.
}

void HostData::OnJoinedValueChanged(int value) {
    // TODO: issue 10 builds OnJoinedValueChanged.
}

void HostData::OnAvailableValueChanged(int value) {
    // TODO: issue 10 builds OnAvailableValueChanged.
}

engine::Sequence HostData::CheckIfSignalGetting() {
    // TODO: issue 10 returns every watchdog period: a row whose host fell silent leaves the list.
    co_return;
}

// ---- NetworkDiscoveryEventRegister ----

void NetworkDiscoveryEventRegister::OnEnable() {
    // TODO: issue 10 builds OnEnable.
}

void NetworkDiscoveryEventRegister::OnDisable() {
    // TODO: issue 10 builds OnDisable.
}

}  // namespace net
