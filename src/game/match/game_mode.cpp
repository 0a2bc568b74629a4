/*
 * Implements the rule sets of the match modes and the two commands through which they act on the
 * controller. A round start raises an event with the seconds and an end callback; running that
 * callback raises the round-end event, which in some modes leads to EndRoundTime and the stored
 * command. A local death raises another event with a respawn callback.
 */
#include "game/match/game_mode.h"

#include "game/match/game_manager.h"
#include "game/match/team_manager.h"
#include "game/player/player_manager.h"

namespace match {

// --- common --------------------------------------------------------------------------------

std::function<void()> GameModeCommonBehaviour::EndActionForHud() {
    // If the behaviour is gone, or was never held by a shared_ptr, the lock is empty and nothing
    // runs. The event is read when the action runs, so handlers added after the round started are
    // called too.
    return [mode = weak_from_this()] {
        if (auto alive = mode.lock()) alive->RoundTimeEndAction()();
    };
}

// The round time is in minutes: 5 is raised as 300 seconds, and a mode still at 0 starts with 0.
void GameModeCommonBehaviour::StartRoundTime() { _startingRoundTime(RoundTime() * 60, EndActionForHud()); }

void GameModeCommonBehaviour::StartRoundTime(int seconds) {
    _startingRoundTime(static_cast<float>(seconds), EndActionForHud());
}

void GameModeCommonBehaviour::EndRoundTime() {
    if (_roundTimeEndCommand) _roundTimeEndCommand->Execute();
}

void GameModeCommonBehaviour::OnLocalPlayerDiedInGame() {
    std::function<void()> respawn = [mode = weak_from_this()] {
        if (auto alive = mode.lock()) alive->PlayerRespawn();
    };
    // The flag passed here is the one at the moment of death. Modes that respawn test it again
    // when the callback runs, so a change in between counts.
    _localPlayerDied(respawn, IsRespawnable());
}

GameModeCommonBehaviour::GameModeCommonBehaviour(bool respawnable, float roundTime, float damageMultiplier,
                                                 bool canOpenGate, bool ownRoundEnd)
    : _isRespawnable(respawnable),
      _roundTime(roundTime),
      _damageMultiplier(damageMultiplier),
      _canPlayerOpenGate(canOpenGate),
      _respawner(std::make_shared<LocalPlayerRespawnerCommand>()) {
    // The event lives inside this behaviour, so the subscription cannot outlive it.
    if (ownRoundEnd) _roundTimeEndAction.Add([this] { EndRoundTime(); });
}

void GameModeCommonBehaviour::RespawnLocalPlayerIfAllowed() {
    if (IsRespawnable()) _respawner->Execute();
}

// --- commands ------------------------------------------------------------------------------

void RoundTimeEndCommand::Execute() {
    GameManager* controller = GameManager::Instance.Get().Get();
    if (controller && controller->LocalPlayer()) controller->RpcRedirectToGameRestart();
}

void LocalPlayerRespawnerCommand::Execute() {
    GameManager* controller = GameManager::Instance.Get().Get();
    if (!controller) return;
    if (player::PlayerManager* local = controller->LocalPlayer()) local->RespawnPlayer();
}

// --- modes ---------------------------------------------------------------------------------

DeathMatchBehaviour::DeathMatchBehaviour() : GameModeCommonBehaviour(true, 0, 1, false, true) {}

DeathMatchBehaviour::DeathMatchBehaviour(float roundTime, float damageMultiplier)
    : GameModeCommonBehaviour(true, roundTime, damageMultiplier, false, true) {
    // The member starts as true, so it is cleared here; CanFire then refuses every pair until
    // friendly fire is switched on.
    _isFriendlyFireOn = false;
}

void DeathMatchBehaviour::PlayerJoined(player::PlayerManager& player) {
    if (TeamManager* teams = TeamManager::Instance.Get().Get()) teams->PlayerJoinedDeathMatch(player);
}

void DeathMatchBehaviour::PlayerRespawn() { RespawnLocalPlayerIfAllowed(); }

TeamDeathMatchBehaviour::TeamDeathMatchBehaviour() { _isFriendlyFireOn = false; }

void TeamDeathMatchBehaviour::PlayerJoined(player::PlayerManager& player) {
    if (TeamManager* teams = TeamManager::Instance.Get().Get()) teams->PlayerJoinedTeamDeathMatch(player);
}

void TeamDeathMatchBehaviour::PlayerJoinedTeam(int teamId, player::PlayerManager& player) {
    if (TeamManager* teams = TeamManager::Instance.Get().Get()) teams->PlayerJoinedTeam(teamId, player);
}

void TeamDeathMatchBehaviour::PlayerLeft(player::PlayerManager& player) {
    if (TeamManager* teams = TeamManager::Instance.Get().Get()) teams->PlayerLeft(player);
}

bool TeamDeathMatchBehaviour::CanFire(int myTeamId, int otherPlayerTeamId) {
    // With friendly fire off, teams (1, 2) may fire, while (1, 1) and (0, 2) may not. With it on
    // the first test decides, and even team 0 passes.
    return IsFriendlyFireOn() || (myTeamId != 0 && otherPlayerTeamId != 0 && myTeamId != otherPlayerTeamId);
}

// This mode keeps the empty PlayerRespawn, so the callback given at death does nothing even if
// respawning is switched on later.
SurvivalMatchBehaviour::SurvivalMatchBehaviour() : GameModeCommonBehaviour(false, 0, 1, true, true) {}

SurvivalMatchBehaviour::SurvivalMatchBehaviour(float roundTime, float damageMultiplier)
    : GameModeCommonBehaviour(false, roundTime, damageMultiplier, false, false) {}

HardcoreModeBehaviour::HardcoreModeBehaviour() : GameModeCommonBehaviour(true, 0, 2, false, true) {}

// The last false leaves out the handler that calls EndRoundTime, so the stored command runs at the
// end of the clock only if something else is added to the action.
HardcoreModeBehaviour::HardcoreModeBehaviour(bool respawnable, float roundTime, float damageMultiplier)
    : GameModeCommonBehaviour(respawnable, roundTime, damageMultiplier, false, false) {}

void HardcoreModeBehaviour::PlayerRespawn() { RespawnLocalPlayerIfAllowed(); }

}  // namespace match
