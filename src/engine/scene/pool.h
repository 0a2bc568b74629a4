#pragma once
// Named object pools ("Bullet", "inGame", "Enemy"). A pool is a component on a scene object; it
// keeps returned instances inactive under itself and hands them out again. The pose is set before
// the instance is enabled, so its OnEnable sees where it is; its Start runs once per instance;
// components keep their fields between uses. Returning an instance twice is harmless, and an
// instance destroyed with a parent it was put under simply leaves the pool.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class Pool : public Behaviour {
public:
    std::string poolName;  ///< the name the pool is found by
    /// Instances made per frame while preloading.
    int preloadPerFrame = 4;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Adds a sub-pool for `prefab` under `itemName`, with `preload` instances made over the
    /// next frames.
    void AddItem(std::string itemName, const SceneObject& prefab, int preload = 0);
    /// The same, with the preload spread evenly over `preloadFrames` frames (0: preloadPerFrame
    /// a frame, as above).
    void AddItem(std::string itemName, const SceneObject& prefab, int preload, int preloadFrames);
    bool HasItem(std::string_view itemName) const;
    /// Whether a sub-pool for `prefab` exists, whatever its name.
    bool HasItem(const SceneObject& prefab) const;

    /// Takes an instance of `prefab` (a sub-pool is made on demand), at the pose, under `parent`.
    SceneObject& Spawn(const SceneObject& prefab, Vector3 position, Quaternion rotation,
                       engine::Transform* parent = nullptr);
    SceneObject& Spawn(const SceneObject& prefab, engine::Transform* parent = nullptr);
    /// By item name; null when the item is unknown.
    SceneObject* Spawn(std::string_view itemName, Vector3 position, Quaternion rotation,
                       engine::Transform* parent = nullptr);
    /// Returns an instance; harmless for one already returned or not from this pool.
    void Despawn(SceneObject& instance);
    /// Returns it after `delay` seconds.
    void Despawn(SceneObject& instance, float delay);
    bool IsSpawned(const SceneObject& instance) const;
    int CountSpawned() const;
    int CountSpawned(std::string_view itemName) const;

private:
    struct Item {
        std::string name;
        const SceneObject* prefab = nullptr;
        std::vector<Ref<SceneObject>> idle;
        std::vector<Ref<SceneObject>> out;
        int toPreload = 0;
        int sliceFrames = 0;  ///< frames the time-sliced preload spreads over; 0 for none
        int sliceFrame = 0;   ///< frames of the time-sliced preload gone
        int sliceTotal = 0;   ///< instances the time-sliced preload makes
    };
    Item& ItemFor(const SceneObject& prefab);
    SceneObject& Take(Item& item, Vector3 position, Quaternion rotation, engine::Transform* parent, bool keepPose);
    void Prune(Item& item) const;
    std::vector<Item> items_;
};

/// The device's pools by name.
class Pools {
public:
    Pool* Find(std::string_view name) const;
    bool Exists(std::string_view name) const { return Find(name) != nullptr; }

    // ---- kept by Pool ----
    void Add(Pool& p);
    void Remove(Pool& p);

private:
    std::vector<Ref<Pool>> pools_;
};

/// The current device's pool of that name, or null.
Pool* FindPool(std::string_view name);

}  // namespace engine
