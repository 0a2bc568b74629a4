#pragma once
// TeamManager: the two sides of team deathmatch, team one (id 1) and team two (id 2): who joins
// which side, each side's spawn points and team cards (its lives in the round), the round's end
// when a side runs out of cards, and which side won. In deathmatch every player is team 1 and no
// list is kept.

#include <map>
#include <mutex>  // std::recursive_mutex
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/match/maze.h"

namespace player {
class PlayerManager;
}

namespace match {

class ITeam {
public:
    virtual ~ITeam() = default;
    virtual const std::vector<engine::Ref<player::PlayerManager>>& PlayerList() const = 0;
    virtual void SetPlayerList(std::vector<engine::Ref<player::PlayerManager>> players) = 0;
    virtual const std::string& TeamName() const = 0;
    virtual void SetTeamName(std::string name) = 0;
    virtual int TeamId() const = 0;
    virtual void SetTeamId(int id) = 0;
    virtual const std::vector<int>& EnemyTeamIds() const = 0;
    virtual void SetEnemyTeamIds(std::vector<int> ids) = 0;
    /// The round kills of the side's players.
    virtual int TeamScore() const = 0;
    virtual int NoOfPlayers() const = 0;
    virtual void RegisterPlayer(player::PlayerManager& player) = 0;
    virtual void UnRegisterPlayer(player::PlayerManager& player) = 0;
    virtual int TeamCards() const = 0;
    virtual int GetNextSpawnPointsIndex() = 0;
    virtual const SpawnPoints::Points& spawnPoints() const = 0;
    virtual void SetSpawnPoints(SpawnPoints::Points points) = 0;
};

class Team : public ITeam {
public:
    /// The side holds the local player.
    bool aalocalPlayerNiRoomChe = false;
    std::vector<int> _positionIndexes;

    const std::vector<engine::Ref<player::PlayerManager>>& PlayerList() const override { return _playerList; }
    void SetPlayerList(std::vector<engine::Ref<player::PlayerManager>> players) override {
        _playerList = std::move(players);
    }
    const std::string& TeamName() const override { return _teamName; }
    void SetTeamName(std::string name) override { _teamName = std::move(name); }
    int TeamId() const override { return _teamId; }
    void SetTeamId(int id) override { _teamId = id; }
    const std::vector<int>& EnemyTeamIds() const override { return _enemyTeamIds; }
    void SetEnemyTeamIds(std::vector<int> ids) override { _enemyTeamIds = std::move(ids); }
    int TeamScore() const override;
    int NoOfPlayers() const override { return static_cast<int>(_playerList.size()); }
    /// Once per player. The player takes the side's id; joining the local player's side marks the
    /// side's players as the local player's own.
    void RegisterPlayer(player::PlayerManager& player) override;
    void UnRegisterPlayer(player::PlayerManager& player) override;
    int TeamCards() const override { return _teamCards; }
    void SetTeamCards(int cards) { _teamCards = cards; }
    int GetNextSpawnPointsIndex() override { return SpawnPoints::NextStartIndex(_spawnPoints, _positionIndexes); }
    const SpawnPoints::Points& spawnPoints() const override { return _spawnPoints; }
    void SetSpawnPoints(SpawnPoints::Points points) override { _spawnPoints = std::move(points); }

    bool ShuPlayerAATeamMaChe(const player::PlayerManager& player) const;
    /// The world position of spawn index `index`; the player's own position when it names none.
    engine::Vector3 GetSpawnPositionAt(int index, const player::PlayerManager& player) const;
    /// A respawn index away from every one of `allPlayers`.
    int GetNextSpawnPositionOnRespawn(const std::vector<player::PlayerManager*>& allPlayers,
                                      const player::PlayerManager& player) const;

private:
    std::vector<engine::Ref<player::PlayerManager>> _playerList;
    std::string _teamName;
    int _teamId = 0;
    std::vector<int> _enemyTeamIds;
    int _teamCards = 0;
    SpawnPoints::Points _spawnPoints;
};

class TeamManager : public engine::Behaviour {
public:
    static constexpr int kTeamCards = 15;

    /// The first manager; a later one is neither Instance nor set up.
    static engine::Static<engine::Ref<TeamManager>> Instance;

    Team teamOne, teamTwo;
    engine::Ref<engine::Transform> teamOneSpawnPoints, teamTwoSpawnPoints;

    /// Takes Instance, names the sides, reads their spawn points and deals the cards.
    void Awake() override;

    void PlayerJoinedTeamDeathMatch(player::PlayerManager& player);
    void PlayerJoinedDeathMatch(player::PlayerManager& player);
    /// Survival and hardcore have no sides, yet everybody fights everybody: the player is shown to
    /// the bots as in deathmatch (team 1 against team 1) and keeps no side of its own.
    void PlayerJoinedFreeForAll(player::PlayerManager& player);
    /// A team id that arrived for the player; ids other than 1 and 2 are no side and are ignored.
    void PlayerJoinedTeam(int teamId, player::PlayerManager& player);
    /// Takes the player off its side; nothing for a player without one.
    void PlayerLeft(player::PlayerManager& player);
    Team* GetTeam(int teamId);
    int GetNextSpawnPointIndexOfTeam(int teamId);
    engine::Vector3 GetSpawnPositionAt(int teamId, int index, const player::PlayerManager& player);
    /// Team two's points for id 2, team one's for any other id.
    int GetNextSpawnPositionOnRespawn(int teamId, const player::PlayerManager& player);
    engine::Vector3 GetRandomSpawnPoint();
    void ResetTeamCards();
    /// Every death on every device: the dead player's side loses a card.
    void TeamPlayerDied(player::PlayerManager& player);
    void UpdateTeamCardsInUi();
    void SendAllTeamCards();
    void ReceivedTeamCards(int teamId, int cards);
    int JiteliTeamNuIdApo() const;
    int HareliTeamNuIdApo() const;
    std::vector<engine::Ref<player::PlayerManager>> JiteliTeamNaPlayerNuListApo() const;
    std::vector<engine::Ref<player::PlayerManager>> HareliTeamNaPlayerNuListApo() const;
    /// Whether the local player's side won.
    bool ShuMariTeamJitiGai() const;
    bool ShuPlayerLocalPlayerNiRoomMaChe(const player::PlayerManager& player) const;

private:
    void DecideTeam(player::PlayerManager& player);
    /// The sides as registered players with the match controller see them.
    Team& SideOf(int teamId) { return teamId == 2 ? teamTwo : teamOne; }

    std::recursive_mutex _joinLock;
};

}  // namespace match
