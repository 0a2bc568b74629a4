/*
 * Answers the rules of the current game mode through three layers. Per-player rules look up the
 * one global manager on each call, the manager forwards to its context, and the context asks the
 * behaviour set in it. When a layer is absent the question gets the permissive answer: damage
 * unchanged, action allowed. Setting the mode and setting the behaviour are separate steps, each
 * with its own event; SetGameMode does not touch the context. A behaviour has to be in the context
 * before callbacks are attached or the round clock is started, because those calls do nothing
 * without one.
 */
#include "game/match/game_mode_manager.h"

#include <array>
#include <utility>

#include "game/player/player_id.h"
#include "game/player/player_manager.h"

namespace match {

engine::Static<engine::Ref<GameModeManager>> GameModeManager::Instance;

// --- context -------------------------------------------------------------------------------

void GameModeBehaviourContext::SetGameModeBehaviour(std::shared_ptr<IGameMode> behaviour) {
    // The order matters. The parameter is empty after the move, so the cast reads the field, and
    // the event comes last so that listeners already find both pointers updated. A null behaviour
    // clears both pointers and still raises the event.
    gameModeBehaviour = std::move(behaviour);
    teamGameModeBehaviour = std::dynamic_pointer_cast<ITeamMode>(gameModeBehaviour);
    gameModeInitialized();
}

float GameModeBehaviourContext::GetApplicableDamage(float damage) {
    return gameModeBehaviour ? gameModeBehaviour->GetApplicableDamage(damage) : damage;
}
bool GameModeBehaviourContext::CanOpenGate() {
    return gameModeBehaviour ? gameModeBehaviour->CanPlayerOpenGate() : true;
}
bool GameModeBehaviourContext::IsRespawnable() { return gameModeBehaviour ? gameModeBehaviour->IsRespawnable() : true; }
bool GameModeBehaviourContext::IsFriendlyFireOn() {
    // A behaviour without sides leaves the team pointer empty, so friendly fire counts as on, and
    // CanFire below likewise allows every shot.
    return teamGameModeBehaviour ? teamGameModeBehaviour->IsFriendlyFireOn() : true;
}
bool GameModeBehaviourContext::CanFire(int myTeamId, int otherPlayerTeamId) {
    return teamGameModeBehaviour ? teamGameModeBehaviour->CanFire(myTeamId, otherPlayerTeamId) : true;
}
void GameModeBehaviourContext::StartRoundTime() {
    if (gameModeBehaviour) gameModeBehaviour->StartRoundTime();
}
void GameModeBehaviourContext::StartRoundTime(int seconds) {
    if (gameModeBehaviour) gameModeBehaviour->StartRoundTime(seconds);
}
void GameModeBehaviourContext::EndRoundTime() {
    if (gameModeBehaviour) gameModeBehaviour->EndRoundTime();
}
void GameModeBehaviourContext::PlayerSpawnInGame() {
    if (gameModeBehaviour) gameModeBehaviour->OnPlayerSpawnInGame();
}
void GameModeBehaviourContext::OnLocalPlayerDiedInGame() {
    if (gameModeBehaviour) gameModeBehaviour->OnLocalPlayerDiedInGame();
}
void GameModeBehaviourContext::PlayerJoined(player::PlayerManager& player) {
    // Joins and leaves reach only a behaviour with sides. Nothing is queued, so a player reported
    // before such a behaviour is set is not reported to it later.
    if (teamGameModeBehaviour) teamGameModeBehaviour->PlayerJoined(player);
}
void GameModeBehaviourContext::PlayerJoinedTeam(int teamId, player::PlayerManager& player) {
    if (teamGameModeBehaviour) teamGameModeBehaviour->PlayerJoinedTeam(teamId, player);
}
void GameModeBehaviourContext::PlayerLeft(player::PlayerManager& player) {
    if (teamGameModeBehaviour) teamGameModeBehaviour->PlayerLeft(player);
}

// --- manager -------------------------------------------------------------------------------

namespace {
// Read in both directions, so each name and each mode may appear only once. Matching is exact,
// including case: "TeamdeathMatch" is found, while "TeamDeathMatch" falls through to None. None
// has no row; both lookups return it as their fallback.
constexpr std::array<std::pair<std::string_view, GameMode>, 6> kModeNames{{
    {"DeathMatch", GameMode::DeathMatch},
    {"SurvivalMatch", GameMode::SurvivalMatch},
    {"TeamdeathMatch", GameMode::TeamdeathMatch},
    {"HardcoreMode", GameMode::HardcoreMode},
    {"FlagMode", GameMode::FlagMode},
    {"BombMode", GameMode::BombMode},
}};
}  // namespace

void GameModeManager::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

void GameModeManager::SetGameMode(GameMode mode) {
    // Stored before the event is raised, so a listener that calls GetGameMode sees the new mode.
    // Setting the same mode again raises the event again.
    gameMode = mode;
    gameModeChanged(mode);
}

GameMode GameModeManager::GetGameModeBy(std::string_view name) {
    for (const auto& [text, mode] : kModeNames)
        if (text == name) return mode;
    return GameMode::None;
}

std::string_view GameModeManager::NameOf(GameMode mode) {
    for (const auto& [text, value] : kModeNames)
        if (value == mode) return text;
    return "None";
}

void GameModeManager::InitializeGameModeBehaviour(std::shared_ptr<IGameMode> behaviour) {
    gameModeBehaviourContext->SetGameModeBehaviour(std::move(behaviour));
}

void GameModeManager::RegisterMethods(const std::function<IGameMode::RoundStartCallback>& roundStart,
                                      const std::function<IGameMode::PlayerDiedCallback>& localPlayerDied) {
    // The callbacks go to the behaviour, not to the manager or context. Without a behaviour the
    // request is dropped, and after a behaviour is replaced the callbacks have to be registered on
    // the new one.
    IGameMode* mode = gameModeBehaviourContext->gameModeBehaviour.get();
    if (!mode) return;
    mode->LocalPlayerDied().Add(localPlayerDied);
    mode->StartingRoundTime().Add(roundStart);
}

void GameModeManager::AssignMethods(const std::function<IGameMode::RoundStartCallback>& roundStart,
                                    const std::function<IGameMode::PlayerDiedCallback>& localPlayerDied) {
    IGameMode* mode = gameModeBehaviourContext->gameModeBehaviour.get();
    if (!mode) return;
    // Builds a fresh event holding just the one callback and hands it over whole, where
    // RegisterMethods adds to the event the behaviour already has.
    engine::Event<IGameMode::PlayerDiedCallback> died;
    died.Add(localPlayerDied);
    mode->SetLocalPlayerDied(died);
    engine::Event<IGameMode::RoundStartCallback> start;
    start.Add(roundStart);
    mode->SetStartingRoundTime(start);
}

// This and the forwarders below dereference the context without a check. It is created together
// with the manager, and code that replaces this public pointer must keep it non-null.
void GameModeManager::StartRoundTimer() { gameModeBehaviourContext->StartRoundTime(); }
void GameModeManager::StartRoundTimer(int seconds) { gameModeBehaviourContext->StartRoundTime(seconds); }
void GameModeManager::EndRoundBeforeTimeCompletion() { gameModeBehaviourContext->EndRoundTime(); }
float GameModeManager::GetApplicableDamage(float damage) {
    return gameModeBehaviourContext->GetApplicableDamage(damage);
}
void GameModeManager::OnLocalPlayerDied() { gameModeBehaviourContext->OnLocalPlayerDiedInGame(); }
bool GameModeManager::CanPlayerOpenGate() { return gameModeBehaviourContext->CanOpenGate(); }
bool GameModeManager::IsRespawnable() { return gameModeBehaviourContext->IsRespawnable(); }
bool GameModeManager::IsFriendlyFireOn() { return gameModeBehaviourContext->IsFriendlyFireOn(); }
bool GameModeManager::CanFire(int myTeamId, int otherPlayerTeamId) {
    return gameModeBehaviourContext->CanFire(myTeamId, otherPlayerTeamId);
}
void GameModeManager::PlayerJoined(player::PlayerManager& player) { gameModeBehaviourContext->PlayerJoined(player); }
void GameModeManager::PlayerJoinedTeam(int teamId, player::PlayerManager& player) {
    gameModeBehaviourContext->PlayerJoinedTeam(teamId, player);
}
void GameModeManager::PlayerLeft(player::PlayerManager& player) { gameModeBehaviourContext->PlayerLeft(player); }

// --- a player's rules ----------------------------------------------------------------------

namespace {
// Looked up on every call instead of being kept, so a player's rules follow a behaviour that is
// set after the rules object was made. Null means that no manager is registered.
GameModeBehaviourContext* Context() {
    GameModeManager* manager = GameModeManager::Instance.Get().Get();
    return manager ? manager->gameModeBehaviourContext.get() : nullptr;
}
}  // namespace

float GameModePlayerAbilityParameters::GetApplicableDamage(float damage) {
    GameModeBehaviourContext* context = Context();
    // Covers a missing manager; a manager whose context has no behaviour gives the same result one
    // layer down. Either way a damage of 40 stays 40.
    return context ? context->GetApplicableDamage(damage) : damage;
}
bool GameModePlayerAbilityParameters::CanPlayerOpenGate() {
    GameModeBehaviourContext* context = Context();
    return context ? context->CanOpenGate() : true;
}
bool GameModePlayerAbilityParameters::IsRespawnable() {
    GameModeBehaviourContext* context = Context();
    return context ? context->IsRespawnable() : true;
}

bool GameModePlayerAbilityParameters::IsTeamMode() const {
    GameModeManager* manager = GameModeManager::Instance.Get().Get();
    // Goes by the mode stored in the manager, not by whether the behaviour has sides. Another mode
    // with sides would have to be added here before its CanFire is asked.
    return manager && manager->GetGameMode() == GameMode::TeamdeathMatch;
}

int GameModePlayerAbilityParameters::TeamIdOf(player::PlayerManager* player) {
    // Team 0 stands for "no known team": it is the answer for a null player and for one whose
    // playerId is not set.
    if (!player || !player->playerId) return 0;
    return player->playerId->TeamId();
}

bool GameModePlayerAbilityParameters::CanFireTeams(player::PlayerManager* myPlayer,
                                                   player::PlayerManager* otherPlayer) {
    GameModeBehaviourContext* context = Context();
    if (!context) return true;
    return context->CanFire(TeamIdOf(myPlayer), TeamIdOf(otherPlayer));
}

bool GameModePlayerAbilityParameters::CanFire(engine::SceneObject* myPlayer, engine::SceneObject* otherPlayer) {
    // Outside team deathmatch the answer is given before any registry lookup, so null or unknown
    // players are allowed too.
    if (!IsTeamMode()) return true;
    // A null object and a name the registry does not know both end as a null player. With a
    // shooter of team 1 and an unknown target, the behaviour is asked CanFire(1, 0).
    player::PlayerManager* mine = myPlayer ? _playerObjectProvider->GetPlayer(myPlayer->Name()) : nullptr;
    player::PlayerManager* other = otherPlayer ? _playerObjectProvider->GetPlayer(otherPlayer->Name()) : nullptr;
    return CanFireTeams(mine, other);
}

bool GameModePlayerAbilityParameters::CanFire(player::PlayerManager* myPlayer, engine::SceneObject* otherPlayer) {
    // Goes back to the scene object, so the team comes from the player registered under that
    // object's name, not directly from the pointer passed in.
    return CanFire(myPlayer ? &myPlayer->Object() : nullptr, otherPlayer);
}

bool GameModePlayerAbilityParameters::CanFire(player::PlayerManager* myPlayer, player::PlayerManager* otherPlayer) {
    return CanFire(myPlayer ? &myPlayer->Object() : nullptr, otherPlayer ? &otherPlayer->Object() : nullptr);
}

}  // namespace match
