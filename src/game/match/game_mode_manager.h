#pragma once
// GameModeManager: the current game mode (deathmatch, team deathmatch, survival, hardcore) and the
// context holding the behaviour that answers its rules; IPlayerAbilityParameters: the rules one
// player carries.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/match/game_mode.h"
#include "game/match/player_object_provider.h"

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

/// The behaviour of the current mode. Without one every question gets the rule-free answer.
class GameModeBehaviourContext {
public:
    std::shared_ptr<IGameMode> gameModeBehaviour;
    /// The same behaviour when it has sides, else none.
    std::shared_ptr<ITeamMode> teamGameModeBehaviour;
    /// Raised every time a behaviour is set.
    engine::Event<void()> gameModeInitialized;

    void SetGameModeBehaviour(std::shared_ptr<IGameMode> behaviour);

    float GetApplicableDamage(float damage);
    bool CanOpenGate();
    bool IsRespawnable();
    bool IsFriendlyFireOn();
    bool CanFire(int myTeamId, int otherPlayerTeamId);
    void StartRoundTime();
    void StartRoundTime(int seconds);
    void EndRoundTime();
    void PlayerSpawnInGame();
    void OnLocalPlayerDiedInGame();
    void PlayerJoined(player::PlayerManager& player);
    void PlayerJoinedTeam(int teamId, player::PlayerManager& player);
    void PlayerLeft(player::PlayerManager& player);
};

class GameModeManager : public engine::Behaviour {
public:
    /// The first manager created; later ones do not replace it.
    static engine::Static<engine::Ref<GameModeManager>> Instance;

    GameMode gameMode = GameMode::None;
    std::shared_ptr<GameModeBehaviourContext> gameModeBehaviourContext = std::make_shared<GameModeBehaviourContext>();
    /// The match is played without any network.
    bool isOfflineCampaignMode = false;
    /// Raised whenever the mode is set.
    engine::Event<void(GameMode)> gameModeChanged;

    void Awake() override;

    GameMode GetGameMode() const { return gameMode; }
    /// The GameMode property's write.
    void SetGameMode(GameMode mode);
    void SetGameMode(std::string_view name) { SetGameMode(GetGameModeBy(name)); }
    /// Raises gameModeChanged without changing the mode.
    void OnGameModeChanged(GameMode mode) { gameModeChanged(mode); }
    /// "DeathMatch", "SurvivalMatch", "TeamdeathMatch", "HardcoreMode", "FlagMode", "BombMode";
    /// anything else is None.
    static GameMode GetGameModeBy(std::string_view name);
    static std::string_view NameOf(GameMode mode);
    void UsingNetwork(bool connected) { isOfflineCampaignMode = !connected; }

    /// Adds (true) or removes (false) `owner`'s `method` as a callback of gameModeInitialized.
    template <class C, class M>
    void RegisterGameModeInitializationCallback(C* owner, M method, bool isRegister) {
        if (isRegister) {
            gameModeBehaviourContext->gameModeInitialized.Add(owner, M(method));
        } else {
            gameModeBehaviourContext->gameModeInitialized.Remove(owner, M(method));
        }
    }
    void InitializeGameModeBehaviour(std::shared_ptr<IGameMode> behaviour);
    /// Adds the HUD's round countdown and respawn screen to the current behaviour.
    void RegisterMethods(const std::function<IGameMode::RoundStartCallback>& roundStart,
                         const std::function<IGameMode::PlayerDiedCallback>& localPlayerDied);
    /// Replaces the current behaviour's round-start and local-player-died callbacks with these.
    void AssignMethods(const std::function<IGameMode::RoundStartCallback>& roundStart,
                       const std::function<IGameMode::PlayerDiedCallback>& localPlayerDied);

    // Forwarders to the context.
    void StartRoundTimer();
    void StartRoundTimer(int seconds);
    /// Runs the round-end command before the clock is over (a side ran out of cards).
    void EndRoundBeforeTimeCompletion();
    float GetApplicableDamage(float damage);
    void OnLocalPlayerDied();
    bool CanPlayerOpenGate();
    bool IsRespawnable();
    bool IsFriendlyFireOn();
    bool CanFire(int myTeamId, int otherPlayerTeamId);
    void PlayerJoined(player::PlayerManager& player);
    void PlayerJoinedTeam(int teamId, player::PlayerManager& player);
    void PlayerLeft(player::PlayerManager& player);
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

/// The rules of the current mode. In team deathmatch the two players are looked up in the match
/// controller's registry (a scene object by its name, the player's unique id); a player it does
/// not hold counts as team 0, so nobody may shoot or be shot by them.
class GameModePlayerAbilityParameters : public IPlayerAbilityParameters {
public:
    float GetApplicableDamage(float damage) override;
    bool CanPlayerOpenGate() override;
    bool IsRespawnable() override;
    bool CanFire(engine::SceneObject* myPlayer, engine::SceneObject* otherPlayer) override;
    bool CanFire(player::PlayerManager* myPlayer, engine::SceneObject* otherPlayer) override;
    bool CanFire(player::PlayerManager* myPlayer, player::PlayerManager* otherPlayer) override;

private:
    bool IsTeamMode() const;
    bool CanFireTeams(player::PlayerManager* myPlayer, player::PlayerManager* otherPlayer);
    int TeamIdOf(player::PlayerManager* player);

    std::shared_ptr<IPlayerObjectProvider> _playerObjectProvider =
        std::make_shared<PlayerObjectProviderFromGameManager>();
};

/// No rules: damage unchanged, and everything allowed.
class SimplePlayerAbilityParameters : public IPlayerAbilityParameters {
public:
    float GetApplicableDamage(float damage) override { return damage; }
    bool CanPlayerOpenGate() override { return true; }
    bool IsRespawnable() override { return true; }
    bool CanFire(engine::SceneObject*, engine::SceneObject*) override { return true; }
    bool CanFire(player::PlayerManager*, engine::SceneObject*) override { return true; }
    bool CanFire(player::PlayerManager*, player::PlayerManager*) override { return true; }
};

}  // namespace match
