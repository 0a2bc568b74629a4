#include "game/clans/clan_room.h"

namespace clans {

engine::Static<engine::Ref<NetworkManager>> NetworkManager::Instance;

// TODO: issue 13 builds the clan room.

void NetworkManager::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}
void NetworkManager::OnEnable() {}
void NetworkManager::OnDisable() {}
void NetworkManager::CreateClanRoom(const std::string&) {}
void NetworkManager::RejoinClanRoom() {}
void NetworkManager::OnJoinedLobby() {}
void NetworkManager::OnJoinedRoom() {}

}  // namespace clans
