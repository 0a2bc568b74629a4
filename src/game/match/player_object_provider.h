#pragma once
// IPlayerObjectProvider: finds a registered player by unique id or by player id. Callers pass the
// name of the root object a ray, collider or trigger touched: a player's root object bears the
// player's unique id as its name.

#include <string>

namespace engine {
class SceneObject;
}
namespace player {
class PlayerManager;
}

namespace match {

class IPlayerObjectProvider {
public:
    virtual ~IPlayerObjectProvider() = default;
    virtual player::PlayerManager* GetPlayer(const std::string& uniqueId) = 0;
    virtual engine::SceneObject* GetPlayerObject(const std::string& uniqueId) = 0;
    virtual player::PlayerManager* GetPlayer(int id) = 0;
    virtual engine::SceneObject* GetPlayerObject(int id) = 0;
};

/// Answers through the match controller's registries; none while there is no controller.
class PlayerObjectProviderFromGameManager : public IPlayerObjectProvider {
public:
    player::PlayerManager* GetPlayer(const std::string& uniqueId) override;
    engine::SceneObject* GetPlayerObject(const std::string& uniqueId) override;
    player::PlayerManager* GetPlayer(int id) override;
    engine::SceneObject* GetPlayerObject(int id) override;

    bool gameManagerAvailable = false;

private:
    class GameManager* Controller();
};

}  // namespace match
