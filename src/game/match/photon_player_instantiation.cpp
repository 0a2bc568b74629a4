#include "game/match/photon_player_instantiation.h"

namespace match {

engine::Static<engine::Ref<PhotonPlayerInstantiation>> PhotonPlayerInstantiation::Instance;

void PhotonPlayerInstantiation::Awake() {
    Instance = this;
    RegisterRelayMethods();
}

bool PhotonPlayerInstantiation::RegisterRelayMethods() {
    static const bool registered = engine::relay::RelayMethods::AddWithSender<PhotonPlayerInstantiation>(
        "SpawnOnNetwork", &PhotonPlayerInstantiation::SpawnOnNetwork);
    return registered;
}

// ---- PhotonPlayerInstantiation ----

void PhotonPlayerInstantiation::Start() {
    // TODO: issue 10 registers for the relay client's events and announces this device's avatars 2 s later.
}

void PhotonPlayerInstantiation::SpawnPlayerEverywhere() {
    // TODO: issue 10 the announcement of this device's avatars.
}

void PhotonPlayerInstantiation::SpawnOnNetwork(const engine::relay::MessageInfo& info, engine::Vector3 position,
                                               engine::Quaternion rotation, int viewId, const std::string& playerName,
                                               engine::relay::PlayerArg owner) {
    // TODO: issue 10 "SpawnOnNetwork": makes the announced avatar on this device. Accepted only when the sender is the
    // owner it names or the master client.
}

engine::Sequence PhotonPlayerInstantiation::SendInitiliazationMessageToAllClients() {
    // TODO: issue 10 returns the master's re-announcement of every avatar, 0.2 s apart, over a copy of the lists that
    // skips owners and avatars that are gone.
    co_return;
}

engine::Sequence PhotonPlayerInstantiation::SendPlayerNames() {
    // TODO: issue 10 returns the master's names pass, one avatar every 0.2 s, over a copy of the lists.
    co_return;
}

void PhotonPlayerInstantiation::SendGameStartMessage() {
    // TODO: issue 10 asks the match controller to send the game-start message.
}

void PhotonPlayerInstantiation::MasterClientBadlayo() {
    // TODO: issue 10 the relay reported a new master client.
}

void PhotonPlayerInstantiation::LeftRoom() {
    // TODO: issue 10 this device left the room: destroys the spawner's object.
}

void PhotonPlayerInstantiation::ResetAllData() {
    // TODO: issue 10 builds ResetAllData.
}

void PhotonPlayerInstantiation::OnPlayerLeftRoom(const engine::relay::Player& player) {
    // TODO: issue 10 builds OnPlayerLeftRoom.
}

// ---- PhotonPropertiesHelper ----

void PhotonPropertiesHelper::SetGameStartProperty(bool started) {
    // TODO: issue 10 builds SetGameStartProperty.
}

bool PhotonPropertiesHelper::GetGameStartProperty() {
    // TODO: issue 10 builds GetGameStartProperty.
    return false;
}

void PhotonPropertiesHelper::SetNoOfRoundsPlayedProperty(int noOfRoundsPlayed) {
    // TODO: issue 10 builds SetNoOfRoundsPlayedProperty.
}

int PhotonPropertiesHelper::GetNoOfRoundsPlayedProperty() {
    // TODO: issue 10 builds GetNoOfRoundsPlayedProperty.
    return 0;
}

void PhotonPropertiesHelper::SetRoundTimeProperty(int seconds) {
    // TODO: issue 10 builds SetRoundTimeProperty.
}

int PhotonPropertiesHelper::GetRemainingTimePropety() {
    // TODO: issue 10 builds GetRemainingTimePropety.
    return 0;
}

void PhotonPropertiesHelper::MakeMeMasterClientIfNeeded() {
    // TODO: issue 10 while no game runs in the room: marks it running (master) or asks to become the master.
}

void PhotonPropertiesHelper::ChangeMyReadyStatus(const std::string& status) {
    // TODO: issue 10 builds ChangeMyReadyStatus.
}

std::string PhotonPropertiesHelper::GetMyReadyStatus() {
    // TODO: issue 10 returns "Not Ready" when absent.
    return {};
}

std::string PhotonPropertiesHelper::GetReadyStatusOf(const engine::relay::Player& player) {
    // TODO: issue 10 returns "Not Ready" when absent.
    return {};
}

void PhotonPropertiesHelper::SetReadyStatusOf(const engine::relay::Player& player, const std::string& status) {
    // TODO: issue 10 builds SetReadyStatusOf.
}

}  // namespace match
