#pragma once
// engine::Device owns a phone's worth of state: scenes, clocks, random source, scheduler, tweens,
// pools, resources, preferences, storage folder, sockets and every per-device "static" of the game.
// Nothing in the engine or the game keeps mutable globals, so tests start clean and one process can
// step several devices side by side.
//
// The device that is stepping (or that a DeviceScope names) is Device::Current(); the static facades
// (Time, Random, Scenes, Timing, ...) read it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"

namespace engine {

class Scheduler;
class Tweens;
class SceneManager;
class Resources;
class Pools;
class Localization;
class Preferences;
class SecureStore;
class TypeRegistry;
class ProfileLock;
class Behaviour;
class Component;
class SceneObject;

/// A part of the engine that a device drives at fixed points of its frame (physics, animation,
/// rendering, sound, input, network). Hooks run in the order services were added.
class Service {
public:
    virtual ~Service() = default;
    virtual void OnFrameStart() {}     ///< before Start calls: input, network receive
    virtual void OnFixedStep() {}      ///< after the behaviours' FixedUpdate: simulation and contacts
    virtual void OnAnimate() {}        ///< after Update and the sequences, before LateUpdate
    virtual void OnRender() {}         ///< after LateUpdate
    virtual void OnEndOfFrame() {}     ///< after end-of-frame waits, before deferred destruction
    virtual void OnSceneUnloaded() {}  ///< a scene's objects are gone
};

/// Options a device is started with.
struct DeviceOptions {
    std::string name = "device";
    std::uint64_t seed = 1;
    /// Virtual clocks advance only when stepped; real ones follow the system clock.
    bool virtualClock = true;
    /// Profile folder (preferences, saves); empty = a fresh temporary folder, removed with the device.
    std::filesystem::path profile;
    /// Holds the profile for this device alone: a second holder is refused (DeviceError).
    bool lockProfile = false;
    /// Root of the designer data; empty = the build's assets folder.
    std::filesystem::path assets;
    /// Headless devices draw nothing and play no sound; every rule still runs.
    bool headless = true;
};

/// A device could not start (its profile is in use, say); the text is for the player.
class DeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Device {
public:
    explicit Device(DeviceOptions options = {});
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// The device being stepped on this thread; throws when there is none.
    static Device& Current();
    static Device* CurrentOrNull();

    const DeviceOptions& Options() const { return options_; }
    const std::string& Name() const { return options_.name; }

    /// Runs one frame of `dt` seconds of unscaled time.
    void Step(float dt);
    /// Runs frames of 1/fps until `seconds` of unscaled time have passed.
    void Advance(float seconds, float fps = 60.f);

    Clock& Time() { return clock_; }
    RandomSource& Rng() { return random_; }
    Scheduler& Sequences() { return *scheduler_; }
    Tweens& Tweening() { return *tweens_; }
    SceneManager& Scenes() { return *scenes_; }
    Resources& Assets() { return *resources_; }
    Pools& ObjectPools() { return *pools_; }
    Localization& Texts() { return *texts_; }
    /// Player preferences, in the profile folder.
    Preferences& Prefs();
    /// The record types that the saves know, shared by both stores.
    const std::shared_ptr<TypeRegistry>& SaveTypes() { return saveTypes_; }
    /// The encrypted save store in its own file in the profile folder.
    SecureStore& SaveFile();
    /// The encrypted save store kept inside the preferences.
    SecureStore& SaveInPrefs();

    const std::filesystem::path& ProfileFolder() const { return profile_; }
    /// 32 hex digits drawn at random the first time a profile is used and kept in its preferences; rooms
    /// are named after it. Not from the seeded source, so that two installs never share one.
    std::string DeviceId();
    const std::filesystem::path& AssetFolder() const { return assets_; }

    // ---- faults ----
    /// Records an error that a callback, sequence or message threw; the frame goes on.
    void Fault(std::string what);
    const std::vector<std::string>& Faults() const { return faults_; }
    void ClearFaults() { faults_.clear(); }
    /// Runs f; a throw ends only f and is logged as a fault naming `where`.
    template <class F>
    void Guard(std::string_view where, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            GuardFailed(where, e.what());
        } catch (...) {
            GuardFailed(where, "a value that is not an exception was thrown");
        }
    }

    // ---- main-thread dispatcher ----
    /// Queues work from any thread; it runs on the device's thread at the next frame start.
    void Post(std::function<void()> work);

    // ---- services and per-device statics ----
    template <class T>
    T* Find() {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T, class... A>
    T& Add(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        services_[typeid(T)] = s.get();
        serviceOrder_.push_back(std::move(s));
        return ref;
    }
    std::vector<std::unique_ptr<Service>>& AllServices() { return serviceOrder_; }

    /// Storage behind engine::Static: one slot per static, made on first use.
    void*& Slot(std::size_t index, void (*destroy)(void*));

    // ---- behaviour lists the frame walks; kept by Behaviour ----
    struct Lists;
    Lists& Behaviours() { return *lists_; }

    /// Raised when the application quits (before anything is destroyed).
    std::vector<std::function<void()>> quitHandlers;
    void Quit();
    bool QuitRequested() const { return quit_; }
    /// Tells every running behaviour that the application paused or resumed.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

private:
    void GuardFailed(std::string_view where, const char* what);
    void RunStarts();
    void RunPhase(int phase);

    DeviceOptions options_;
    std::filesystem::path profile_, assets_;
    Clock clock_;
    RandomSource random_;
    std::unique_ptr<Lists> lists_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Pools> pools_;
    std::unique_ptr<Localization> texts_;
    std::unique_ptr<ProfileLock> lock_;
    bool tempProfile_ = false;
    std::unique_ptr<Preferences> prefs_;
    std::shared_ptr<TypeRegistry> saveTypes_;
    std::unique_ptr<SecureStore> saveFile_, saveInPrefs_;
    std::unordered_map<std::type_index, Service*> services_;
    std::vector<std::unique_ptr<Service>> serviceOrder_;
    struct SlotEntry {
        void* value = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    std::vector<SlotEntry> slots_;
    std::vector<std::string> faults_;
    std::mutex postLock_;
    std::vector<std::function<void()>> posted_;
    bool quit_ = false;
    bool paused_ = false;
};

/// Makes a device current on this thread for the scope's life (tests, set-up code).
class DeviceScope {
public:
    explicit DeviceScope(Device& d);
    ~DeviceScope();
    DeviceScope(const DeviceScope&) = delete;
    DeviceScope& operator=(const DeviceScope&) = delete;

private:
    Device* previous_;
};

namespace detail {
std::size_t NextStaticIndex();
}

/// A "static" that each device holds for itself: `static engine::Static<Ref<GameManager>> Instance;`
/// reads and writes the current device's own copy.
template <class T>
class Static {
public:
    Static() : index_(detail::NextStaticIndex()) {}
    Static(const Static&) = delete;
    Static& operator=(const Static&) = delete;

    T& Get() const {
        void*& slot = Device::Current().Slot(index_, [](void* p) { delete static_cast<T*>(p); });
        if (!slot) slot = new T();
        return *static_cast<T*>(slot);
    }
    operator T&() const { return Get(); }
    T& operator*() const { return Get(); }
    T& operator->() const requires requires(T t) { t.operator->(); }
    { return Get(); }
    T* operator->() const requires(!requires(T t) { t.operator->(); }) { return &Get(); }
    template <class U>
    Static& operator=(U&& v) {
        Get() = std::forward<U>(v);
        return *this;
    }
    template <class U>
    bool operator==(const U& v) const {
        return Get() == v;
    }
    explicit operator bool() const { return static_cast<bool>(Get()); }

private:
    std::size_t index_;
};

}  // namespace engine
