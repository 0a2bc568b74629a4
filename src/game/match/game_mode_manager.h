#pragma once
// GameModeManager: the current game mode (deathmatch, team deathmatch, survival, hardcore) and the
// behaviour that answers its rules; IPlayerAbilityParameters: the rules one player carries.

#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class SceneObject;
}
namespace player {
class PlayerManager;
}

namespace match {

enum class GameMode {
    DeathMatch = 0,
    SurvivalMatch = 1,
    TeamdeathMatch = 2,
    HardcoreMode = 3,
    FlagMode = 4,
    BombMode = 5,
    None = 6
};

/// The game-mode rules of one player.
class IPlayerAbilityParameters {
public:
    virtual ~IPlayerAbilityParameters() = default;
    virtual float GetApplicableDamage(float damage) = 0;
    virtual bool CanPlayerOpenGate() = 0;
    virtual bool IsRespawnable() = 0;
    virtual bool CanFire(engine::SceneObject* myPlayer, engine::SceneObject* otherPlayer) = 0;
    virtual bool CanFire(player::PlayerManager* myPlayer, engine::SceneObject* otherPlayer) = 0;
    virtual bool CanFire(player::PlayerManager* myPlayer, player::PlayerManager* otherPlayer) = 0;
};

class GameModeManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<GameModeManager>> Instance;

    GameMode gameMode = GameMode::None;
    bool isOfflineCampaignMode = false;
    engine::Event<void(GameMode)> gameModeChanged;

    GameMode GetGameMode() const { return gameMode; }
    void SetGameMode(GameMode mode) {  // TODO: issue 5 the whole manager
        gameMode = mode;
        gameModeChanged(mode);
    }
    void UsingNetwork(bool connected) { isOfflineCampaignMode = !connected; }
    void OnLocalPlayerDied() {}                                          // TODO: issue 5
    void EndRoundBeforeTimeCompletion() {}                               // TODO: issue 5
    bool CanPlayerOpenGate() { return true; }                            // TODO: issue 5
    bool IsRespawnable() { return true; }                                // TODO: issue 5
    void StartRoundTimer(int seconds) {}                                 // TODO: issue 5
    void PlayerJoined(player::PlayerManager& player) {}                  // TODO: issue 5
    void PlayerJoinedTeam(int teamId, player::PlayerManager& player) {}  // TODO: issue 5
    void PlayerLeft(player::PlayerManager& player) {}                    // TODO: issue 5
};

}  // namespace match
