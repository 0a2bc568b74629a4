/*
 * Hands pooled objects back through one helper, after a time summed in Update or on a visibility
 * event or message; enabling resets the timer or flag, so a reused object starts afresh.
 */
#include "game/weapons/pool_returns.h"

#include "engine/core/clock.h"
#include "engine/scene/pool.h"

namespace weapons {

namespace {
constexpr const char* kBulletPool = "Bullet";

void GiveBack(engine::SceneObject& object, const std::string& poolName) {
    if (engine::Pool* pool = engine::FindPool(poolName)) pool->Despawn(object);
}
}  // namespace

void TimedDespawn::Update() {
    t += engine::Time::Delta();
    if (t >= delayTime) GiveBack(Object(), poolName);
}

DespawnBackToPool::DespawnBackToPool() { OnMessage("DespawnObject", &DespawnBackToPool::DespawnObject); }

void DespawnBackToPool::OnBecameInvisible() {
    // Without the pool the flag stays unset, so a later call can still return the object.
    if (!isOnInvisibleDesawnAllowed || _isDespawned || !engine::FindPool(kBulletPool)) return;
    GiveBack(Object(), kBulletPool);
    _isDespawned = true;
}

void DespawnBackToPool::DespawnObject() { GiveBack(Object(), poolName); }

}  // namespace weapons
