/*
 * Spawns enemies from a pool at random way points, replaces each one reported killed, and shrinks
 * dead ones before returning them. The replacement comes from the enemyKilled event, while the
 * removal runs as a separate coroutine started by KillEnemy, so neither waits for the other. A
 * separate list records which enemies target which player.
 */
#include "game/bots/enemy_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/tween.h"
#include "engine/scene/pool.h"
#include "game/bots/waypoint_enemy.h"
#include "game/player/player_health.h"

namespace bots {

namespace {
constexpr float kShrinkSeconds = 0.5f;
constexpr float kReturnSeconds = 0.6f;  ///< from the death to the return to the pool

/// The ease-in-out elastic curve: a wobble that grows, then settles past the middle.
float InOutElastic(float t) {
    // The formula only comes close to 0 and 1 at its ends, so both are returned exactly. The two
    // halves meet at t = 0.5, where each gives 0.5.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float kPeriod = 2 * std::numbers::pi_v<float> / 4.5f;
    const float wave = std::sin((20 * t - 11.125f) * kPeriod);
    if (t < 0.5f) return -std::pow(2.f, 20 * t - 10) * wave / 2;
    return std::pow(2.f, -20 * t + 10) * wave / 2 + 1;
}
}  // namespace

void EnemyManager::OnEnable() { EnemyHealth::enemyKilled.Get().Add(this, &EnemyManager::SpawnEnemy); }

void EnemyManager::OnDisable() { EnemyHealth::enemyKilled.Get().Remove(this, &EnemyManager::SpawnEnemy); }

void EnemyManager::Start() {
    _enemyPool = engine::FindPool(kEnemyPoolName);
    _wayPointsList.clear();
    if (engine::Transform* parent = wayPoints.Get())
        for (int i = 0; i < parent->ChildCount(); ++i) _wayPointsList.emplace_back(&parent->GetChild(i));
    // PickRandom leaves at least one point unused: with four way points and a request for 4, three
    // enemies spawn, so 4 need five points.
    for (const auto& point : PickRandom(_wayPointsList, noOfEnemiesToSpawn))
        if (point) SpawnAt(*point);
}

void EnemyManager::SpawnEnemy() {
    for (const auto& point : PickRandom(_wayPointsList, 1))
        if (point) SpawnAt(*point);
}

void EnemyManager::SpawnAt(const engine::Transform& wayPoint) {
    if (engine::Pool* pool = _enemyPool.Get())
        pool->Spawn(kEnemyItemName, wayPoint.Position(), engine::Quaternion::Identity());
}

void EnemyManager::KillEnemy(engine::SceneObject& enemy) { StartCoroutine(Despawner(&enemy)); }

engine::Sequence EnemyManager::Despawner(engine::Ref<engine::SceneObject> enemy) {
    if (!enemy) co_return;
    engine::Ref<engine::Transform> body(&enemy->GetTransform());
    // Shared by both callbacks, so the scale read when the tween starts is the one every later
    // step multiplies.
    auto from = std::make_shared<engine::Vector3>();
    engine::Tweening().Add(
        *body, kShrinkSeconds,
        [body, from] {
            if (body) *from = body->LocalScale();
        },
        [body, from](float t) {
            // The curve overshoots: at t = 0.6 it is about 1.12, so the scale briefly dips to
            // about -0.12 before settling at zero.
            if (body) body->SetLocalScale(*from * (1 - InOutElastic(t)));
        });
    // Counted from the tween's start and longer than its 0.5 s, so the shrink is over before the
    // scale is restored below.
    co_await engine::Seconds(kReturnSeconds);
    // The enemy may have been destroyed during the wait.
    if (!enemy) co_return;
    if (engine::Pool* pool = _enemyPool.Get()) pool->Despawn(*enemy);
    // The pooled object is reused, and would otherwise come back at zero size.
    enemy->GetTransform().SetLocalScale(engine::Vector3::One());
}

// The pointer leads into the vector, so adding or erasing entries can invalidate it.
EnemyManager::TargetedPlayer* EnemyManager::Find(const player::PlayerHealth& player) {
    auto it = std::find_if(targetedPlayers.begin(), targetedPlayers.end(),
                           [&](const TargetedPlayer& entry) { return entry.player.Get() == &player; });
    return it == targetedPlayers.end() ? nullptr : &*it;
}

const EnemyManager::TargetedPlayer* EnemyManager::Find(const player::PlayerHealth& player) const {
    return const_cast<EnemyManager*>(this)->Find(player);
}

void EnemyManager::RegisterEnemyWithTargetPlayer(player::PlayerHealth& player, EnemyAI& enemy) {
    TargetedPlayer* entry = Find(player);
    if (!entry) {
        targetedPlayers.push_back({engine::Ref<player::PlayerHealth>(&player), {}});
        entry = &targetedPlayers.back();
    }
    auto& enemies = entry->enemies;
    if (std::find(enemies.begin(), enemies.end(), engine::Ref<EnemyAI>(&enemy)) == enemies.end())
        enemies.emplace_back(&enemy);
}

void EnemyManager::DeregisterEnemyWithTargetPlayer(player::PlayerHealth& player, EnemyAI&) {
    std::erase_if(targetedPlayers, [&](const TargetedPlayer& entry) { return entry.player.Get() == &player; });
}

int EnemyManager::GetTargetingEnemiesforPlayer(player::PlayerHealth& player) const {
    const TargetedPlayer* entry = Find(player);
    return entry ? static_cast<int>(entry->enemies.size()) : 0;
}

}  // namespace bots
