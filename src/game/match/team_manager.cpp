/*
 * Keeps the two sides of a match: it places arriving players, counts each side's cards, hands out
 * spawn points and compares kill totals. A team deathmatch join runs through DecideTeam to
 * RegisterPlayer, which lists the player and stamps the side's id on it; deaths and departures
 * later find the side through that id. The flag aalocalPlayerNiRoomChe, set on registration,
 * decides which side the HUD shows as blue and whether the local player won. Awake has to run
 * first, because it gives the sides their ids, enemies, spawn points and cards.
 */
#include "game/match/team_manager.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/bots/bot_brain.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"

namespace match {

engine::Static<engine::Ref<TeamManager>> TeamManager::Instance;

namespace {

// Null while there is no menu or no play UI. Callers test for that, so card counts keep changing
// without a HUD.
hud::InGamePlayUi* Hud() {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    return menu ? menu->inGamePlayui.Get() : nullptr;
}

// A player without a playerId yields 0, which GetTeam turns into no side.
int TeamIdOf(const player::PlayerManager& player) { return player.playerId ? player.playerId->TeamId() : 0; }

}  // namespace

// --- team ----------------------------------------------------------------------------------

int Team::TeamScore() const {
    // Added up afresh on each call from the players still listed, so a player who is taken off the
    // side takes their kills out of the score.
    int score = 0;
    for (const auto& p : _playerList)
        if (p) score += p->playerMissionProgress.NoOfKills();
    return score;
}

bool Team::ShuPlayerAATeamMaChe(const player::PlayerManager& player) const {
    return std::any_of(_playerList.begin(), _playerList.end(), [&](const auto& p) { return p.Get() == &player; });
}

void Team::RegisterPlayer(player::PlayerManager& player) {
    // A repeated registration adds no second entry, which would skew the head counts DecideTeam
    // compares.
    if (ShuPlayerAATeamMaChe(player)) return;
    _playerList.emplace_back(player);
    if (player.playerId && player.playerId->IsLocalPlayer()) {
        // The newcomer is already listed, so the loop marks it together with those who joined
        // earlier. The flag must be set before UpdateTeamCardsInUi, which finds the local side by
        // it.
        aalocalPlayerNiRoomChe = true;
        for (const auto& member : _playerList)
            if (member) member->HuLocalPlayerNiRoomMaChu();
        if (TeamManager* teams = TeamManager::Instance.Get().Get()) teams->UpdateTeamCardsInUi();
    } else if (aalocalPlayerNiRoomChe) {
        // The local player joined before this one, so the loop above has already run and the
        // newcomer is marked singly.
        player.HuLocalPlayerNiRoomMaChu();
    }
    if (player.playerId) player.playerId->SetTeamId(_teamId);
    if (auto* target = player.GetComponent<bots::TargetScript>()) target->OnTeamAssigned(_teamId, _enemyTeamIds);
}

void Team::UnRegisterPlayer(player::PlayerManager& player) {
    std::erase_if(_playerList, [&](const auto& p) { return p.Get() == &player; });
}

engine::Vector3 Team::GetSpawnPositionAt(int index, const player::PlayerManager& player) const {
    return SpawnPoints::PositionAt(_spawnPoints, index, player.GetTransform().Position());
}

int Team::GetNextSpawnPositionOnRespawn(const std::vector<player::PlayerManager*>& allPlayers,
                                        const player::PlayerManager& player) const {
    std::vector<engine::Vector3> positions;
    // Null entries are dropped here, so the manager can pass on the match controller's list
    // unfiltered.
    for (const player::PlayerManager* p : allPlayers)
        if (p) positions.push_back(p->GetTransform().Position());
    return SpawnPoints::RespawnIndex(_spawnPoints, positions, GameManager::SpawnDistance());
}

// --- manager -------------------------------------------------------------------------------

void TeamManager::Awake() {
    if (Instance.Get().Get()) return;
    Instance = this;
    teamOne.SetTeamId(1);
    teamOne.SetEnemyTeamIds({2});
    teamTwo.SetTeamId(2);
    teamTwo.SetEnemyTeamIds({1});
    // A side whose spawn transform is not set keeps an empty set of points.
    SpawnPoints::Points one, two;
    if (teamOneSpawnPoints) SpawnPoints::Read(*teamOneSpawnPoints, one);
    if (teamTwoSpawnPoints) SpawnPoints::Read(*teamTwoSpawnPoints, two);
    teamOne.SetSpawnPoints(std::move(one));
    teamTwo.SetSpawnPoints(std::move(two));
    ResetTeamCards();
}

void TeamManager::PlayerJoinedTeamDeathMatch(player::PlayerManager& player) {
    // Held over both the head count and the registration. Otherwise two simultaneous joins could
    // read the same counts and land on the same side.
    std::lock_guard lock(_joinLock);
    DecideTeam(player);
}

void TeamManager::PlayerJoinedDeathMatch(player::PlayerManager& player) {
    std::lock_guard lock(_joinLock);
    if (player.playerId) player.playerId->SetTeamId(1);
    // Team 1 is named as its own enemy, so players who all share id 1 still count as opponents.
    // RegisterPlayer is not called, so the side's list and local flag stay untouched.
    if (auto* target = player.GetComponent<bots::TargetScript>()) target->OnTeamAssigned(1, {1});
}

void TeamManager::PlayerJoinedFreeForAll(player::PlayerManager& player) {
    std::lock_guard lock(_joinLock);
    if (auto* target = player.GetComponent<bots::TargetScript>()) target->OnTeamAssigned(1, {1});
}

// The smaller side gets the player: with 2 against 3, team one. Equal counts, as at the start with
// 0 against 0, are settled by a random draw. The caller holds _joinLock.
void TeamManager::DecideTeam(player::PlayerManager& player) {
    Team* team;
    if (teamOne.NoOfPlayers() < teamTwo.NoOfPlayers()) {
        team = &teamOne;
    } else if (teamTwo.NoOfPlayers() < teamOne.NoOfPlayers()) {
        team = &teamTwo;
    } else {
        team = engine::Random::Range(1, 3) == 1 ? &teamOne : &teamTwo;
    }
    team->RegisterPlayer(player);
}

void TeamManager::PlayerJoinedTeam(int teamId, player::PlayerManager& player) {
    if (Team* team = GetTeam(teamId)) team->RegisterPlayer(player);
}

void TeamManager::PlayerLeft(player::PlayerManager& player) {
    // A deathmatch player carries id 1 without being in team one's list; the removal then finds no
    // match and changes nothing.
    if (Team* team = GetTeam(TeamIdOf(player))) team->UnRegisterPlayer(player);
}

// Strict, unlike SideOf: an id other than 1 or 2 gives null, where SideOf falls back to team one.
Team* TeamManager::GetTeam(int teamId) {
    if (teamId == 2) return &teamTwo;
    if (teamId == 1) return &teamOne;
    return nullptr;
}

int TeamManager::GetNextSpawnPointIndexOfTeam(int teamId) {
    Team* team = GetTeam(teamId);
    return team ? team->GetNextSpawnPointsIndex() : 0;
}

engine::Vector3 TeamManager::GetSpawnPositionAt(int teamId, int index, const player::PlayerManager& player) {
    return SideOf(teamId).GetSpawnPositionAt(index, player);
}

int TeamManager::GetNextSpawnPositionOnRespawn(int teamId, const player::PlayerManager& player) {
    std::vector<player::PlayerManager*> all;
    // Without a match controller the list stays empty, and the respawn index is chosen with no
    // player positions to keep away from.
    if (GameManager* controller = GameManager::Instance.Get().Get())
        for (const auto& [uniqueId, p] : controller->playerList) all.push_back(p.Get());
    return SideOf(teamId).GetNextSpawnPositionOnRespawn(all, player);
}

engine::Vector3 TeamManager::GetRandomSpawnPoint() {
    Team& team = engine::Random::Range(0, 11) < 6 ? teamTwo : teamOne;
    const SpawnPoints::Points& points = team.spawnPoints();
    if (points.empty()) return {};
    // The key counts from 1 and the index from 0: with 4 points the draw is Range(1, 5), and key 1
    // becomes index 0.
    int key = engine::Random::Range(1, static_cast<int>(points.size()) + 1);
    return SpawnPoints::PositionAt(points, key - 1, {});
}

void TeamManager::ResetTeamCards() {
    teamOne.SetTeamCards(kTeamCards);
    teamTwo.SetTeamCards(kTeamCards);
    if (hud::InGamePlayUi* ui = Hud()) ui->ResetAllCard(kTeamCards);
}

void TeamManager::TeamPlayerDied(player::PlayerManager& player) {
    Team* team = GetTeam(TeamIdOf(player));
    if (!team) return;
    // Starting from 15 cards, the fifteenth death brings the side to 0 and asks the mode manager
    // to end the round early. The HUD is updated after that request.
    team->SetTeamCards(team->TeamCards() - 1);
    if (team->TeamCards() <= 0)
        if (GameModeManager* modes = GameModeManager::Instance.Get().Get()) modes->EndRoundBeforeTimeCompletion();
    if (hud::InGamePlayUi* ui = Hud()) {
        // Blue stands for the local player's side and red for the other, whichever of them is team
        // one.
        if (team->aalocalPlayerNiRoomChe) {
            ui->RemovedBlueTeamCard(team->TeamCards());
        } else {
            ui->RemovedRedTeamCard(team->TeamCards());
        }
    }
}

void TeamManager::UpdateTeamCardsInUi() {
    // Until a local player has registered there is no own side to show as blue, so the HUD is left
    // alone.
    Team* mine = teamOne.aalocalPlayerNiRoomChe ? &teamOne : teamTwo.aalocalPlayerNiRoomChe ? &teamTwo : nullptr;
    if (!mine) return;
    Team& other = mine == &teamOne ? teamTwo : teamOne;
    if (hud::InGamePlayUi* ui = Hud()) {
        ui->RemovedBlueTeamCard(mine->TeamCards());
        ui->RemovedRedTeamCard(other.TeamCards());
    }
}

void TeamManager::SendAllTeamCards() {
    GameManager* controller = GameManager::Instance.Get().Get();
    if (!controller) return;
    controller->SendTeamCards(teamOne.TeamId(), teamOne.TeamCards());
    controller->SendTeamCards(teamTwo.TeamId(), teamTwo.TeamCards());
}

void TeamManager::ReceivedTeamCards(int teamId, int cards) {
    // An unknown id changes no count, but the HUD is still redrawn from the stored ones.
    if (Team* team = GetTeam(teamId)) team->SetTeamCards(cards);
    UpdateTeamCardsInUi();
}

int TeamManager::JiteliTeamNuIdApo() const {
    // Only a strictly higher score makes team two the winner, so at 7 to 7 team one wins. The
    // other result methods use the same comparison, which keeps ids, lists and the local verdict
    // in agreement.
    return teamOne.TeamScore() < teamTwo.TeamScore() ? teamTwo.TeamId() : teamOne.TeamId();
}

int TeamManager::HareliTeamNuIdApo() const {
    // The mirror of JiteliTeamNuIdApo: for the same scores the two name opposite sides, and a tie
    // makes team two the loser.
    return teamOne.TeamScore() < teamTwo.TeamScore() ? teamOne.TeamId() : teamTwo.TeamId();
}

std::vector<engine::Ref<player::PlayerManager>> TeamManager::JiteliTeamNaPlayerNuListApo() const {
    // Returned by value, so the caller's list does not change when players leave the side
    // afterwards.
    return teamOne.TeamScore() < teamTwo.TeamScore() ? teamTwo.PlayerList() : teamOne.PlayerList();
}

std::vector<engine::Ref<player::PlayerManager>> TeamManager::HareliTeamNaPlayerNuListApo() const {
    return teamOne.TeamScore() < teamTwo.TeamScore() ? teamOne.PlayerList() : teamTwo.PlayerList();
}

bool TeamManager::ShuMariTeamJitiGai() const {
    const Team& winner = teamOne.TeamScore() < teamTwo.TeamScore() ? teamTwo : teamOne;
    return winner.aalocalPlayerNiRoomChe;
}

bool TeamManager::ShuPlayerLocalPlayerNiRoomMaChe(const player::PlayerManager& player) const {
    // Membership is looked up only on the side flagged as the local player's; with neither
    // flagged, the answer is false.
    if (teamOne.aalocalPlayerNiRoomChe) return teamOne.ShuPlayerAATeamMaChe(player);
    if (teamTwo.aalocalPlayerNiRoomChe) return teamTwo.ShuPlayerAATeamMaChe(player);
    return false;
}

}  // namespace match
