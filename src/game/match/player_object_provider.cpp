#include "game/match/player_object_provider.h"

#include "game/match/game_manager.h"

namespace match {

GameManager* PlayerObjectProviderFromGameManager::Controller() {
    // Once a controller was seen the provider stops looking; a controller that has gone since
    // (the scene is unloading) answers none rather than a stale player.
    GameManager* controller = GameManager::Instance.Get().Get();
    if (controller) gameManagerAvailable = true;
    return controller;
}

player::PlayerManager* PlayerObjectProviderFromGameManager::GetPlayer(const std::string& uniqueId) {
    GameManager* controller = Controller();
    return controller ? controller->GetPlayerOfId(uniqueId) : nullptr;
}
engine::SceneObject* PlayerObjectProviderFromGameManager::GetPlayerObject(const std::string& uniqueId) {
    GameManager* controller = Controller();
    return controller ? controller->GetPlayerObjectOfId(uniqueId) : nullptr;
}
player::PlayerManager* PlayerObjectProviderFromGameManager::GetPlayer(int id) {
    GameManager* controller = Controller();
    return controller ? controller->GetPlayerOfId(id) : nullptr;
}
engine::SceneObject* PlayerObjectProviderFromGameManager::GetPlayerObject(int id) {
    GameManager* controller = Controller();
    return controller ? controller->GetPlayerObjectOfId(id) : nullptr;
}

}  // namespace match
