/*
 * Hands out instances of prefabs and takes them back for reuse, with one sub-pool for each prefab
 * address. The Spawn overloads go through Take, which moves an instance from the idle list to the
 * out list, and Despawn moves it back. Update fills the idle lists over several frames until the
 * preload count set by AddItem is used up. Awake and OnDestroy add the pool to and remove it from
 * the device's Pools, where FindPool looks.
 */
#include "engine/scene/pool.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/core/sequence.h"

namespace engine {

void Pool::Awake() { Device::Current().ObjectPools().Add(*this); }

void Pool::OnDestroy() { Device::Current().ObjectPools().Remove(*this); }

void Pool::Update() {
    for (auto& item : items_) {
        int quota = preloadPerFrame;
        if (item.sliceFrames > 0) {
            // Instances due by this frame of the slice, minus those made already.
            ++item.sliceFrame;
            // The running total is rounded down, not the share per frame, so no instance is lost:
            // 10 instances over 4 frames give totals of 2, 5, 7 and 10, hence quotas of 2, 3, 2
            // and 3. The wide type keeps the product from overflowing int.
            const long long due = static_cast<long long>(item.sliceTotal) * item.sliceFrame / item.sliceFrames;
            quota = static_cast<int>(due - (item.sliceTotal - item.toPreload));
            if (item.sliceFrame >= item.sliceFrames) item.sliceFrames = 0;
        }
        for (int n = 0; n < quota && item.toPreload > 0; ++n, --item.toPreload) {
            item.idle.emplace_back(&InstantiateInactive(*item.prefab, &GetTransform()));
        }
    }
}

void Pool::AddItem(std::string itemName, const SceneObject& prefab, int preload) {
    Item& item = ItemFor(prefab);
    item.name = std::move(itemName);
    item.toPreload += preload;
}

void Pool::AddItem(std::string itemName, const SceneObject& prefab, int preload, int preloadFrames) {
    Item& item = ItemFor(prefab);
    item.name = std::move(itemName);
    item.toPreload += std::max(0, preload);
    if (preloadFrames > 0 && item.toPreload > 0) {
        item.sliceFrames = preloadFrames;
        item.sliceFrame = 0;
        // toPreload is already raised, so the new slice also covers instances left from earlier
        // calls: 6 left plus 4 new give 10. Update takes the difference between the two as the
        // number made so far.
        item.sliceTotal = item.toPreload;
    }
}

bool Pool::HasItem(const SceneObject& prefab) const {
    return std::any_of(items_.begin(), items_.end(), [&](auto& i) { return i.prefab == &prefab; });
}

bool Pool::HasItem(std::string_view itemName) const {
    return std::any_of(items_.begin(), items_.end(), [&](auto& i) { return i.name == itemName; });
}

// Prefabs are matched by address and held as raw pointers, so a prefab must outlive its item.
// Adding an item can reallocate items_, which invalidates references returned earlier.
Pool::Item& Pool::ItemFor(const SceneObject& prefab) {
    for (auto& i : items_) {
        if (i.prefab == &prefab) return i;
    }
    items_.push_back(Item{prefab.Name(), &prefab, {}, {}, 0});
    return items_.back();
}

void Pool::Prune(Item& item) const {
    std::erase_if(item.idle, [](auto& r) { return !r; });
    std::erase_if(item.out, [](auto& r) { return !r; });
}

SceneObject& Pool::Take(Item& item, Vector3 position, Quaternion rotation, engine::Transform* parent, bool keepPose) {
    Prune(item);
    SceneObject* o = nullptr;
    while (!item.idle.empty() && !o) {
        o = item.idle.back().Get();
        item.idle.pop_back();
    }
    if (!o) {
        o = &InstantiateInactive(*item.prefab, &GetTransform());
    }
    // The pose is in place before the instance is enabled.
    o->GetTransform().SetParent(parent, false);
    if (!keepPose) {
        o->GetTransform().SetPositionAndRotation(position, rotation);
    } else {
        // A reused instance still has the pose of its last use, so the prefab's local pose is
        // copied back; position and rotation are ignored on this path.
        o->GetTransform().SetLocalPosition(item.prefab->GetTransform().LocalPosition());
        o->GetTransform().SetLocalRotation(item.prefab->GetTransform().LocalRotation());
    }
    // Recorded before SetActive, so code that runs on enabling already finds the instance through
    // IsSpawned.
    item.out.emplace_back(o);
    o->SetActive(true);
    return *o;
}

SceneObject& Pool::Spawn(const SceneObject& prefab, Vector3 position, Quaternion rotation, engine::Transform* parent) {
    return Take(ItemFor(prefab), position, rotation, parent, false);
}

SceneObject& Pool::Spawn(const SceneObject& prefab, engine::Transform* parent) {
    return Take(ItemFor(prefab), {}, {}, parent, true);
}

SceneObject* Pool::Spawn(std::string_view itemName, Vector3 position, Quaternion rotation, engine::Transform* parent) {
    for (auto& i : items_) {
        if (i.name == itemName) return &Take(i, position, rotation, parent, false);
    }
    return nullptr;
}

void Pool::Despawn(SceneObject& instance) {
    for (auto& item : items_) {
        auto it = std::find_if(item.out.begin(), item.out.end(), [&](auto& r) { return r.Get() == &instance; });
        if (it == item.out.end()) continue;
        // Leaving the out list first means that a second Despawn, even one made while the instance
        // is being disabled, finds nothing to do.
        item.out.erase(it);
        instance.SetActive(false);
        instance.GetTransform().SetParent(&GetTransform(), false);
        item.idle.emplace_back(&instance);
        return;
    }
}

namespace {
// Both are held as Ref by value, since either may be destroyed during the wait, and are tested
// after it.
Sequence DespawnLater(Ref<Pool> pool, Ref<SceneObject> instance, float delay) {
    co_await Seconds(delay);
    if (pool && instance) pool->Despawn(*instance);
}
}  // namespace

void Pool::Despawn(SceneObject& instance, float delay) {
    if (delay <= 0) {
        Despawn(instance);
        return;
    }
    Device::Current().Sequences().Run(DespawnLater(this, &instance, delay), Lifetime::UntilDestroyed, this);
}

bool Pool::IsSpawned(const SceneObject& instance) const {
    for (auto& item : items_) {
        for (auto& r : item.out) {
            if (r.Get() == &instance) return true;
        }
    }
    return false;
}

// Only Take prunes the out lists, so they may still hold references to destroyed instances; those
// count as 0.
int Pool::CountSpawned() const {
    int n = 0;
    for (auto& item : items_)
        for (auto& r : item.out) n += static_cast<bool>(r);
    return n;
}

int Pool::CountSpawned(std::string_view itemName) const {
    int n = 0;
    for (auto& item : items_) {
        if (item.name != itemName) continue;
        for (auto& r : item.out) n += static_cast<bool>(r);
    }
    return n;
}

// Names are compared at lookup, so poolName may be set after Awake. With duplicates, the pool
// added first wins.
Pool* Pools::Find(std::string_view name) const {
    for (auto& p : pools_) {
        if (p && p->poolName == name) return p.Get();
    }
    return nullptr;
}

void Pools::Add(Pool& p) {
    std::erase_if(pools_, [](auto& r) { return !r; });
    pools_.emplace_back(&p);
}

void Pools::Remove(Pool& p) {
    std::erase_if(pools_, [&](auto& r) { return !r || r.Get() == &p; });
}

Pool* FindPool(std::string_view name) { return Device::Current().ObjectPools().Find(name); }

}  // namespace engine
