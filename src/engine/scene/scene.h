#pragma once
// Scenes: named sets of root objects, built by code registered under the scene's name. Loading
// one by name replaces the loaded scenes at the start of the next frame (the caller goes on; the
// scene is there next frame); roots kept across loads survive. Additive loads add a scene beside
// the others. Scenes have build indices in registration order.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/object.h"

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    /// The empty stand-in that exists while no real scene is loaded.
    bool IsPlaceholder() const { return buildIndex_ < 0; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Transform;
    friend struct ObjectAccess;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

enum class LoadMode { Single, Additive };

/// A load or unload that finishes on a later frame.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;  ///< 0..1
    Event<void()> completed;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    /// Registers a scene; its build index is the order of registration.
    void Register(std::string name, Builder build);
    bool Exists(std::string_view name) const;
    int SceneCount() const { return static_cast<int>(registered_.size()); }
    std::string NameOf(int buildIndex) const;

    /// Asks for a load at the start of the next frame; unknown names are a fault and do nothing.
    void Load(std::string_view name, LoadMode mode = LoadMode::Single);
    void Load(int buildIndex, LoadMode mode = LoadMode::Single);
    /// Loads now, inside the call (start-up and tests).
    void LoadNow(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Loads at the next frame start; the operation completes once the scene is there.
    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Unloads a loaded scene at the next frame start; also the only one.
    void Unload(std::string_view name);
    std::shared_ptr<AsyncOperation> UnloadAsync(std::string_view name);
    bool LoadPending() const { return !pending_.empty(); }

    Scene& Active();
    /// The active scene, or null before any scene is loaded.
    Scene* ActiveOrNull() { return active_; }
    const std::string& ActiveName();
    /// The scene that kept objects live in.
    Scene& Kept() { return *kept_; }
    std::vector<Scene*> Loaded();
    Scene* Find(std::string_view name);
    /// Moves a root object into the kept scene.
    void Keep(SceneObject& root);

    /// Moves on whenever an object is activated, deactivated, reparented or destroyed, or gains or
    /// loses a component, so that a service that mirrors the scene looks again only then. A
    /// service that mirrors components of one role (Component::Role) reads that role's version,
    /// which an object's activation or a component's arrival moves on only when it has the role.
    std::uint64_t StructureVersion(Component::Role role) const { return structureVersions_[RoleIndex(role)]; }
    /// Every role's version moves on (roles: the roles concerned, all when omitted).
    void StructureChanged(std::uint8_t roles = Component::kPhysicsRole | Component::kDrawingRole) {
        if (roles & Component::kPhysicsRole) ++structureVersions_[0];
        if (roles & Component::kDrawingRole) ++structureVersions_[1];
    }
    /// Instance ids of the transforms that report their moves (Transform::ReportMoves), once for each
    /// time their world pose went stale since the last ClearMoved. The physics world reads them.
    const std::vector<std::uint64_t>& Moved() const { return moved_; }
    /// More moved than the list keeps: everything may have moved.
    bool MovedOverflow() const { return movedOverflow_; }
    void ClearMoved() {
        moved_.clear();
        movedOverflow_ = false;
    }
    /// Lists a move (engine use).
    void NoteMoved(std::uint64_t transformId);

    Event<void(Scene&)> sceneLoaded;
    Event<void(Scene&)> sceneUnloaded;
    Event<void(Scene&)> activeSceneChanged;

    // ---- driven by the device ----
    void ProcessPending();
    /// Destroys every scene, kept objects included (device shutdown).
    void Shutdown();

private:
    struct Pending {
        std::string name;
        LoadMode mode;
        bool unload;
        std::shared_ptr<AsyncOperation> op;
    };
    void DoLoad(const std::string& name, LoadMode mode);
    void DoUnload(Scene& s, bool placeholder);

    std::vector<std::pair<std::string, Builder>> registered_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::vector<Pending> pending_;
    std::unique_ptr<Scene> limbo_;
    static int RoleIndex(Component::Role role) { return role == Component::kPhysicsRole ? 0 : 1; }
    std::uint64_t structureVersions_[2] = {0, 0};
    std::vector<std::uint64_t> moved_;
    bool movedOverflow_ = false;
};

/// The current device's scenes.
namespace Scenes {
void Load(std::string_view name, LoadMode mode = LoadMode::Single);
const std::string& ActiveName();
Scene& Active();
}  // namespace Scenes

}  // namespace engine
