#include "game/match/game_mode.h"

#include "game/match/game_manager.h"
#include "game/match/team_manager.h"
#include "game/player/player_manager.h"

namespace match {

// --- common --------------------------------------------------------------------------------

std::function<void()> GameModeCommonBehaviour::EndActionForHud() {
    return [mode = weak_from_this()] {
        if (auto alive = mode.lock()) alive->RoundTimeEndAction()();
    };
}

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
    _localPlayerDied(respawn, IsRespawnable());
}

void GameModeCommonBehaviour::AddOwnRoundEnd() {
    // The event lives inside this behaviour, so the subscription cannot outlive it.
    _roundTimeEndAction.Add([this] { EndRoundTime(); });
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

DeathMatchBehaviour::DeathMatchBehaviour() {
    _isRespawnable = true;
    _damageMultiplier = 1;
    _canPlayerOpenGate = false;
    _isFriendlyFireOn = true;
    AddOwnRoundEnd();
}

DeathMatchBehaviour::DeathMatchBehaviour(float roundTime, float damageMultiplier) {
    _roundTime = roundTime;
    _damageMultiplier = damageMultiplier;
    _isFriendlyFireOn = false;
    AddOwnRoundEnd();
}

void DeathMatchBehaviour::PlayerJoined(player::PlayerManager& player) {
    if (TeamManager* teams = TeamManager::Instance.Get().Get()) teams->PlayerJoinedDeathMatch(player);
}

void DeathMatchBehaviour::PlayerRespawn() {
    if (IsRespawnable()) _respawner->Execute();
}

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
    return IsFriendlyFireOn() || (myTeamId != 0 && otherPlayerTeamId != 0 && myTeamId != otherPlayerTeamId);
}

SurvivalMatchBehaviour::SurvivalMatchBehaviour() {
    _isRespawnable = false;
    _damageMultiplier = 1;
    _canPlayerOpenGate = true;
    AddOwnRoundEnd();
}

SurvivalMatchBehaviour::SurvivalMatchBehaviour(float roundTime, float damageMultiplier) {
    _isRespawnable = false;
    _roundTime = roundTime;
    _damageMultiplier = damageMultiplier;
    _canPlayerOpenGate = false;
}

HardcoreModeBehaviour::HardcoreModeBehaviour() {
    _isRespawnable = true;
    _damageMultiplier = 2;
    _canPlayerOpenGate = false;
    AddOwnRoundEnd();
}

HardcoreModeBehaviour::HardcoreModeBehaviour(bool respawnable, float roundTime, float damageMultiplier) {
    _isRespawnable = respawnable;
    _roundTime = roundTime;
    _damageMultiplier = damageMultiplier;
}

void HardcoreModeBehaviour::PlayerRespawn() {
    if (IsRespawnable()) _respawner->Execute();
}

}  // namespace match
