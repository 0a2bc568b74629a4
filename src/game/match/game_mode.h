#pragma once
// The rules of each game mode: whether a dead local player may respawn, how much a hit hurts,
// whether the gate may be opened, who may shoot whom, joins and leaves, and what happens when the
// round clock runs out. One behaviour object per mode answers them.

#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "game/foundation/command.h"

namespace player {
class PlayerManager;
}

namespace match {

class IGameMode {
public:
    /// Runs when the round clock reaches zero.
    using RoundEndCallback = void();
    /// The round starts: its seconds and what to run when they are over.
    using RoundStartCallback = void(float, const std::function<void()>&);
    /// The local player died: how to respawn it, and whether it may.
    using PlayerDiedCallback = void(const std::function<void()>&, bool);

    virtual ~IGameMode() = default;
    virtual engine::Event<RoundEndCallback>& RoundTimeEndAction() = 0;
    virtual void SetRoundTimeEndAction(const engine::Event<RoundEndCallback>& action) = 0;
    virtual engine::Event<RoundStartCallback>& StartingRoundTime() = 0;
    virtual void SetStartingRoundTime(const engine::Event<RoundStartCallback>& callback) = 0;
    virtual engine::Event<PlayerDiedCallback>& LocalPlayerDied() = 0;
    virtual void SetLocalPlayerDied(const engine::Event<PlayerDiedCallback>& callback) = 0;
    virtual bool IsRespawnable() const = 0;
    virtual void SetIsRespawnable(bool respawnable) = 0;
    virtual bool CanPlayerOpenGate() const = 0;
    virtual void SetCanPlayerOpenGate(bool canOpen) = 0;
    /// Minutes.
    virtual float RoundTime() const = 0;
    virtual void SetRoundTime(float minutes) = 0;
    virtual float DamageMultiplier() const = 0;
    virtual void SetDamageMultiplier(float multiplier) = 0;
    virtual void StartRoundTime() = 0;
    virtual void StartRoundTime(int seconds) = 0;
    virtual void EndRoundTime() = 0;
    virtual float GetApplicableDamage(float damage) = 0;
    virtual void OnPlayerSpawnInGame() = 0;
    virtual void OnLocalPlayerDiedInGame() = 0;
    virtual void OnRoundTimeChanged(int minutes) = 0;
    virtual const std::shared_ptr<foundation::ICommand>& roundTimeEndCommand() const = 0;
    virtual void SetRoundTimeEndCommand(std::shared_ptr<foundation::ICommand> command) = 0;
};

/// The rules of the modes with sides.
class ITeamMode : public virtual IGameMode {
public:
    virtual bool IsFriendlyFireOn() const = 0;
    virtual void SetIsFriendlyFireOn(bool on) = 0;
    virtual void PlayerJoined(player::PlayerManager& player) = 0;
    virtual void PlayerJoinedTeam(int teamId, player::PlayerManager& player) = 0;
    virtual void PlayerLeft(player::PlayerManager& player) = 0;
    virtual bool CanFire(int myTeamId, int otherPlayerTeamId) = 0;
};

/// What every mode shares. Hold behaviours in a shared_ptr: the callbacks handed to the HUD reach
/// a behaviour only while it lives.
class GameModeCommonBehaviour : public virtual IGameMode, public std::enable_shared_from_this<GameModeCommonBehaviour> {
public:
    engine::Event<RoundEndCallback>& RoundTimeEndAction() override { return _roundTimeEndAction; }
    void SetRoundTimeEndAction(const engine::Event<RoundEndCallback>& action) override { _roundTimeEndAction = action; }
    engine::Event<RoundStartCallback>& StartingRoundTime() override { return _startingRoundTime; }
    void SetStartingRoundTime(const engine::Event<RoundStartCallback>& callback) override {
        _startingRoundTime = callback;
    }
    engine::Event<PlayerDiedCallback>& LocalPlayerDied() override { return _localPlayerDied; }
    void SetLocalPlayerDied(const engine::Event<PlayerDiedCallback>& callback) override { _localPlayerDied = callback; }
    bool IsRespawnable() const override { return _isRespawnable; }
    void SetIsRespawnable(bool respawnable) override { _isRespawnable = respawnable; }
    bool CanPlayerOpenGate() const override { return _canPlayerOpenGate; }
    void SetCanPlayerOpenGate(bool canOpen) override { _canPlayerOpenGate = canOpen; }
    float RoundTime() const override { return _roundTime; }
    void SetRoundTime(float minutes) override { _roundTime = minutes; }
    float DamageMultiplier() const override { return _damageMultiplier; }
    void SetDamageMultiplier(float multiplier) override { _damageMultiplier = multiplier; }
    const std::shared_ptr<foundation::ICommand>& roundTimeEndCommand() const override { return _roundTimeEndCommand; }
    void SetRoundTimeEndCommand(std::shared_ptr<foundation::ICommand> command) override {
        _roundTimeEndCommand = std::move(command);
    }

    /// Raises StartingRoundTime with the whole round (round time × 60 s).
    void StartRoundTime() override;
    void StartRoundTime(int seconds) override;
    /// Executes the round-end command.
    void EndRoundTime() override;
    float GetApplicableDamage(float damage) override { return damage * DamageMultiplier(); }
    void OnPlayerSpawnInGame() override {}
    virtual void PlayerRespawn() {}
    /// Raises LocalPlayerDied with this mode's respawn and whether respawning is allowed.
    void OnLocalPlayerDiedInGame() override;
    void OnRoundTimeChanged(int minutes) override { SetRoundTime(static_cast<float>(minutes)); }

protected:
    /// The rules a mode starts with; `ownRoundEnd` adds its EndRoundTime to the round-end action.
    GameModeCommonBehaviour(bool respawnable, float roundTime, float damageMultiplier, bool canOpenGate,
                            bool ownRoundEnd);
    /// Respawns the match's local player when this mode allows respawning.
    void RespawnLocalPlayerIfAllowed();

    bool _isRespawnable = true;
    float _roundTime = 0;
    float _damageMultiplier = 0;
    bool _canPlayerOpenGate = false;

private:
    /// The round-end action as the HUD keeps it: it runs only while this behaviour lives.
    std::function<void()> EndActionForHud();

    engine::Event<RoundStartCallback> _startingRoundTime;
    engine::Event<PlayerDiedCallback> _localPlayerDied;
    engine::Event<RoundEndCallback> _roundTimeEndAction;
    std::shared_ptr<foundation::ICommand> _roundTimeEndCommand;
    std::shared_ptr<foundation::ICommand> _respawner;
};

/// Asks the match controller to end the round.
class RoundTimeEndCommand : public foundation::ICommand {
public:
    /// Only where the controller and its local player exist.
    void Execute() override;
};

/// Respawns the match controller's local player.
class LocalPlayerRespawnerCommand : public foundation::ICommand {
public:
    void Execute() override;
};

/// Everybody against everybody; every player counts as team 1.
class DeathMatchBehaviour : public GameModeCommonBehaviour, public ITeamMode {
public:
    /// Respawn on, damage × 1, gate closed, friendly fire on.
    DeathMatchBehaviour();
    /// Friendly fire off.
    DeathMatchBehaviour(float roundTime, float damageMultiplier);

    bool IsFriendlyFireOn() const override { return _isFriendlyFireOn; }
    void SetIsFriendlyFireOn(bool on) override { _isFriendlyFireOn = on; }
    void PlayerJoined(player::PlayerManager& player) override;
    void PlayerJoinedTeam(int teamId, player::PlayerManager& player) override {}
    void PlayerLeft(player::PlayerManager& player) override {}
    bool CanFire(int myTeamId, int otherPlayerTeamId) override { return IsFriendlyFireOn(); }
    void PlayerRespawn() override;

protected:
    bool _isFriendlyFireOn = true;
};

/// Two sides; a player without a side (team 0) can neither shoot nor be shot.
class TeamDeathMatchBehaviour : public DeathMatchBehaviour {
public:
    /// As deathmatch, friendly fire off.
    TeamDeathMatchBehaviour();

    void PlayerJoined(player::PlayerManager& player) override;
    void PlayerJoinedTeam(int teamId, player::PlayerManager& player) override;
    void PlayerLeft(player::PlayerManager& player) override;
    bool CanFire(int myTeamId, int otherPlayerTeamId) override;
};

/// One life; the last one standing may open the gate.
class SurvivalMatchBehaviour : public GameModeCommonBehaviour {
public:
    /// No respawn, damage × 1, gate allowed.
    SurvivalMatchBehaviour();
    /// No round-end action and the gate closed.
    SurvivalMatchBehaviour(float roundTime, float damageMultiplier);
};

/// Double damage.
class HardcoreModeBehaviour : public GameModeCommonBehaviour {
public:
    /// Respawn on, damage × 2, gate closed.
    HardcoreModeBehaviour();
    /// No round-end action.
    HardcoreModeBehaviour(bool respawnable, float roundTime, float damageMultiplier);

    void PlayerRespawn() override;
};

}  // namespace match
