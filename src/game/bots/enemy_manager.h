#pragma once
// EnemyManager: keeps a fixed number of waypoint enemies alive in a scene that holds them. At start
// it spawns `noOfEnemiesToSpawn` enemies from the pool "Enemy" at distinct random way points; every
// enemy death spawns one replacement at once, and the dead enemy shrinks away and goes back to its
// pool 0.6 s later. It also keeps which enemies target which player.
//
// Hooks: OnEnable / OnDisable add and remove the replacement on EnemyHealth::enemyKilled; Start
// takes the pool and the way points and spawns the first enemies.

#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"
#include "game/foundation/singleton.h"

namespace engine {
class Pool;
}
namespace player {
class PlayerHealth;
}

namespace bots {

class EnemyAI;

class EnemyManager : public foundation::Singleton<EnemyManager> {
public:
    /// The pool, and its item, that enemies come from.
    static constexpr const char* kEnemyPoolName = "Enemy";
    static constexpr const char* kEnemyItemName = "Enemy";

    /// One player and the enemies that target it.
    struct TargetedPlayer {
        engine::Ref<player::PlayerHealth> player;
        std::vector<engine::Ref<EnemyAI>> enemies;
    };

    engine::Ref<engine::Transform> wayPoints;  ///< parent whose children are the way points
    int noOfEnemiesToSpawn = 4;                ///< enemies spawned at start

    std::vector<engine::Ref<engine::Transform>> _wayPointsList;  ///< filled at start, in child order
    engine::Ref<engine::Pool> _enemyPool;
    std::vector<TargetedPlayer> targetedPlayers;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Spawns one enemy at a randomly picked way point (none with fewer than two way points).
    void SpawnEnemy();
    /// Shrinks the enemy away and returns it to the pool.
    void KillEnemy(engine::SceneObject& enemy);
    /// Scales the enemy to nothing over 0.5 s, waits 0.6 s, returns it to the pool at full scale.
    engine::Sequence Despawner(engine::Ref<engine::SceneObject> enemy);

    /// Lists `enemy` under `player` (once).
    void RegisterEnemyWithTargetPlayer(player::PlayerHealth& player, EnemyAI& enemy);
    /// Forgets the player's whole list; `enemy` is not looked at.
    void DeregisterEnemyWithTargetPlayer(player::PlayerHealth& player, EnemyAI& enemy);
    /// Enemies listed under the player; 0 when it has no list.
    int GetTargetingEnemiesforPlayer(player::PlayerHealth& player) const;

    /// `numValues` distinct values of the list in random order; never the whole list: a request
    /// for as many as the list holds, or more, gives one fewer than its count.
    template <class T>
    static std::vector<T> PickRandom(const std::vector<T>& values, int numValues);

private:
    TargetedPlayer* Find(const player::PlayerHealth& player);
    const TargetedPlayer* Find(const player::PlayerHealth& player) const;
    void SpawnAt(const engine::Transform& wayPoint);
};

template <class T>
std::vector<T> EnemyManager::PickRandom(const std::vector<T>& values, int numValues) {
    const int count = static_cast<int>(values.size());
    if (numValues >= count) numValues = count - 1;
    std::vector<int> indices(values.size());
    std::iota(indices.begin(), indices.end(), 0);
    std::vector<T> picked;
    for (int i = 0; i < numValues; ++i) {
        const int j = engine::Random::Range(i, count);
        std::swap(indices[static_cast<std::size_t>(i)], indices[static_cast<std::size_t>(j)]);
        picked.push_back(values[static_cast<std::size_t>(indices[static_cast<std::size_t>(i)])]);
    }
    return picked;
}

}  // namespace bots
