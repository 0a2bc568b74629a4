/*
 * Keeps the registered scene builders, the loaded scenes and the active one, and carries out loads
 * and unloads. Load, LoadAsync and UnloadAsync only queue a request; ProcessPending later works
 * through the queue with DoLoad and DoUnload, while LoadNow goes straight to DoLoad. Objects
 * passed to Keep move to a separate scene that loads do not touch. Callbacks run through the
 * device's Guard, and a builder runs with its own scene active so that new objects land there.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace engine {

std::vector<std::unique_ptr<SceneObject>>& ObjectAccess::Roots(Scene& s) { return s.roots_; }

// Defined here because deleting the roots needs the complete SceneObject type from object.h.
Scene::~Scene() = default;

void SceneManager::NoteMoved(std::uint64_t transformId) {
    // Left untaken (a world that stopped stepping), the list would grow without end: past this
    // many it only says that everything may have moved.
    constexpr std::size_t kMostMoved = 8192;
    if (movedOverflow_) return;
    // The list holds up to 8192 ids; the next call empties it and sets the flag, and further ids
    // are ignored while the flag stands.
    if (moved_.size() >= kMostMoved) {
        moved_.clear();
        movedOverflow_ = true;
        return;
    }
    moved_.push_back(transformId);
}

// kept_ stays outside loaded_, so Find, Loaded and the unloading in a Single load pass over it.
// Neither scene made here comes from a registered builder, hence the index of -1.
SceneManager::SceneManager() : kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    kept_->loaded_ = true;
    // Until the first load there is an empty scene to create objects in.
    loaded_.push_back(std::make_unique<Scene>("Untitled", -1));
    loaded_.back()->loaded_ = true;
    active_ = loaded_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder build) {
    // Replacing the builder in place keeps the scene's position in the list, which is its build
    // index.
    for (auto& [n, b] : registered_) {
        if (n == name) {
            b = std::move(build);
            return;
        }
    }
    registered_.emplace_back(std::move(name), std::move(build));
}

bool SceneManager::Exists(std::string_view name) const {
    return std::any_of(registered_.begin(), registered_.end(), [&](auto& r) { return r.first == name; });
}

std::string SceneManager::NameOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
    return registered_[static_cast<std::size_t>(buildIndex)].first;
}

void SceneManager::Load(std::string_view name, LoadMode mode) {
    if (!Exists(name)) {
        Device::Current().Fault("no scene named " + std::string(name));
        return;
    }
    pending_.push_back({std::string(name), mode, false, nullptr});
}

void SceneManager::Load(int buildIndex, LoadMode mode) {
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        Device::Current().Fault("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    Load(name, mode);
}

// Runs within the call, ahead of anything queued, and throws for an unknown name where Load
// reports a fault.
void SceneManager::LoadNow(std::string_view name, LoadMode mode) {
    if (!Exists(name)) throw std::invalid_argument("no scene named " + std::string(name));
    DoLoad(std::string(name), mode);
}

void SceneManager::Unload(std::string_view name) { UnloadAsync(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(std::string_view name, LoadMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Exists(name)) {
        Device::Current().Fault("no scene named " + std::string(name));
        op->isDone = true;
        return op;
    }
    pending_.push_back({std::string(name), mode, false, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    // The name is looked up only when the request is processed, so this can unload a scene whose
    // load is still queued ahead of it. If no such scene is loaded then, nothing is unloaded and
    // the operation still completes.
    pending_.push_back({std::string(name), LoadMode::Single, true, op});
    return op;
}

Scene& SceneManager::Active() { return *active_; }
const std::string& SceneManager::ActiveName() { return active_->Name(); }

std::vector<Scene*> SceneManager::Loaded() {
    std::vector<Scene*> out;
    for (auto& s : loaded_) out.push_back(s.get());
    return out;
}

Scene* SceneManager::Find(std::string_view name) {
    for (auto& s : loaded_) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

void SceneManager::Keep(SceneObject& root) {
    if (root.Parent()) throw std::logic_error("only root objects can be kept across loads");
    Scene* from = root.GetScene();
    if (!from || from == kept_.get()) return;
    auto& roots = ObjectAccess::Roots(*from);
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &root; });
    if (it == roots.end()) return;
    // Ownership is taken out before the erase, which would otherwise destroy the object.
    auto owned = std::move(*it);
    roots.erase(it);
    ObjectAccess::AdoptRoot(*kept_, std::move(owned));
}

void SceneManager::ProcessPending() {
    while (!pending_.empty()) {
        // The batch is moved out because builders and callbacks may queue more while it runs; the
        // outer loop picks those up within the same call.
        auto work = std::move(pending_);
        pending_.clear();
        for (auto& p : work) {
            if (p.unload) {
                if (Scene* s = Find(p.name)) DoUnload(*s, true);
            } else {
                DoLoad(p.name, p.mode);
            }
            if (p.op) {
                p.op->isDone = true;
                p.op->progress = 1;
                Device::Current().Guard("scene operation", [&] { p.op->completed(); });
            }
        }
    }
}

void SceneManager::DoUnload(Scene& s, bool placeholder) {
    Device& d = Device::Current();
    s.loaded_ = false;
    // Roots go in reverse order of creation; each is torn down fully (disable, destroy).
    while (!s.roots_.empty()) DestroyImmediate(*s.roots_.back());
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& p) { return p.get() == &s; });
    // Holds the scene past its removal from loaded_, since s is still compared with active_ and
    // passed to sceneUnloaded below.
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded_.erase(it);
    if (active_ == &s) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    auto& services = d.AllServices();
    for (std::size_t i = 0; i < services.size(); ++i)
        d.Guard("scene unloaded", [&] { services[i]->OnSceneUnloaded(); });
    if (!owned->IsPlaceholder()) d.Guard("sceneUnloaded", [&] { sceneUnloaded(*owned); });
    if (!active_ && placeholder) {
        // Something must stay loaded for objects to be created in.
        loaded_.push_back(std::make_unique<Scene>("Untitled", -1));
        loaded_.back()->loaded_ = true;
        active_ = loaded_.back().get();
    }
}

void SceneManager::DoLoad(const std::string& name, LoadMode mode) {
    Device& d = Device::Current();
    auto reg = std::find_if(registered_.begin(), registered_.end(), [&](auto& r) { return r.first == name; });
    if (reg == registered_.end()) return;
    if (mode == LoadMode::Single) {
        // A separate list of pointers, as DoUnload erases from loaded_ during the walk. Scenes go
        // newest first, and since no placeholder is asked for, active_ is null once the last is
        // gone.
        std::vector<Scene*> old = Loaded();
        for (auto it = old.rbegin(); it != old.rend(); ++it) DoUnload(**it, false);
    }
    int index = static_cast<int>(reg - registered_.begin());
    loaded_.push_back(std::make_unique<Scene>(name, index));
    Scene& s = *loaded_.back();
    // Read after the unloading, so a Single load finds null here and raises activeSceneChanged
    // even when the same scene is loaded again.
    Scene* previous = active_;
    if (mode == LoadMode::Single || !active_) active_ = &s;
    // The builder creates objects in the scene being loaded.
    Scene* outer = active_;
    active_ = &s;
    d.Guard("building scene " + name, [&] { reg->second(s); });
    // An additive load gives the active scene back; if there was none, outer is already the new
    // scene.
    active_ = mode == LoadMode::Single ? &s : outer;
    s.loaded_ = true;
    d.Time().MarkLevelLoaded();
    d.Guard("sceneLoaded", [&] { sceneLoaded(s); });
    if (active_ != previous) d.Guard("activeSceneChanged", [&] { activeSceneChanged(*active_); });
}

// Tears down the loaded scenes newest first and the kept objects last, without raising
// sceneUnloaded or telling the services. active_ is null afterwards, so Active() and ActiveName(),
// which dereference it, must not be called.
void SceneManager::Shutdown() {
    while (!loaded_.empty()) {
        Scene& s = *loaded_.back();
        while (!s.roots_.empty()) DestroyImmediate(*s.roots_.back());
        loaded_.pop_back();
    }
    while (!kept_->roots_.empty()) DestroyImmediate(*kept_->roots_.back());
    active_ = nullptr;
}

namespace Scenes {
void Load(std::string_view name, LoadMode mode) { Device::Current().Scenes().Load(name, mode); }
const std::string& ActiveName() { return Device::Current().Scenes().ActiveName(); }
Scene& Active() { return Device::Current().Scenes().Active(); }
}  // namespace Scenes

}  // namespace engine
