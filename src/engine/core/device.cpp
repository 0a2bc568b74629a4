/*
 * Builds a device, steps its frames and tears it down, with a thread-local pointer naming the
 * device that Current() returns. A frame runs posted work, pending scene work and starts, then the
 * fixed, update and late phases, each followed by the scheduler. Phase hooks, service hooks and
 * posted work go through Guard, so a throw becomes a recorded fault and the frame goes on. Other
 * threads hand work over through one locked queue.
 */
#include <atomic>
#include <cstdlib>
#include <random>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/device.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/pool.h"
#include "engine/scene/scene.h"
#include "engine/text/localization.h"
#include "engine/storage/preferences.h"
#include "engine/storage/profile_lock.h"
#include "engine/storage/secure_store.h"

#ifndef QM_ASSET_DIR
#define QM_ASSET_DIR "assets"
#endif

namespace engine {

namespace {
thread_local Device* gCurrent = nullptr;
// Counts statics for the whole process, while each device keeps its own slots_ under those
// indexes. Constant initialisation makes it usable by Static objects built during start-up in
// other source files.
std::atomic<std::size_t> gStaticCount{0};

enum Phase { kFixed = 0, kUpdate = 1, kLate = 2 };
}  // namespace

std::size_t detail::NextStaticIndex() { return gStaticCount++; }

Device::Device(DeviceOptions options)
    : options_(std::move(options)),
      clock_(options_.virtualClock),
      random_(options_.seed),
      lists_(std::make_unique<Lists>()),
      scheduler_(std::make_unique<Scheduler>()),
      tweens_(std::make_unique<Tweens>()) {
    assets_ = options_.assets.empty() ? std::filesystem::path(QM_ASSET_DIR) : options_.assets;
    profile_ = options_.profile;
    if (profile_.empty()) {
        static std::atomic<int> counter{0};
        profile_ = std::filesystem::temp_directory_path() /
                   fmt::format("quella-morne-{}-{}-{}", ::getpid(), options_.name, counter++);
        // Process ids get reused, so a folder of the same name may remain from an earlier run; it
        // is cleared to start empty.
        std::filesystem::remove_all(profile_);
        tempProfile_ = true;
    }
    std::filesystem::create_directories(profile_);
    if (options_.lockProfile) {
        std::string error;
        lock_ = ProfileLock::Acquire(profile_, error);
        if (!lock_) throw DeviceError(error);
    }
    saveTypes_ = std::make_shared<TypeRegistry>();
    DeviceScope scope(*this);
    resources_ = std::make_unique<Resources>(assets_);
    pools_ = std::make_unique<Pools>();
    texts_ = std::make_unique<Localization>();
    scenes_ = std::make_unique<SceneManager>();
}

Device::~Device() {
    DeviceScope scope(*this);
    scheduler_->KillAll();
    // Scenes shut down while the scheduler, services and static slots still exist for code that
    // runs during it.
    scenes_->Shutdown();
    serviceOrder_.clear();
    services_.clear();
    scheduler_.reset();
    tweens_.reset();
    resources_.reset();
    for (auto& s : slots_) {
        if (s.value && s.destroy) s.destroy(s.value);
    }
    slots_.clear();
    // The stores go before the preferences that one of them was built on, and the lock goes last,
    // so the profile stays held meanwhile.
    saveFile_.reset();
    saveInPrefs_.reset();
    prefs_.reset();
    lock_.reset();
    if (tempProfile_) {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // the destructor would end the process.
        std::filesystem::remove_all(profile_, ec);
    }
}

Preferences& Device::Prefs() {
    if (!prefs_) prefs_ = std::make_unique<Preferences>(profile_ / "preferences.json");
    return *prefs_;
}

SecureStore& Device::SaveFile() {
    if (!saveFile_) saveFile_ = std::make_unique<SecureStore>(SecureStore::InFile(profile_ / "save.dat", saveTypes_));
    return *saveFile_;
}

SecureStore& Device::SaveInPrefs() {
    if (!saveInPrefs_) saveInPrefs_ = std::make_unique<SecureStore>(SecureStore::InPreferences(Prefs(), saveTypes_));
    return *saveInPrefs_;
}

std::string Device::DeviceId() {
    // A "#" key, as the save store uses, stays clear of the game's own preference keys.
    constexpr std::string_view kKey = "#device-id";
    std::string id = Prefs().GetString(kKey);
    // Anything but 32 characters is replaced: four 32-bit draws at eight hex digits each give
    // exactly 32.
    if (id.size() == 32) return id;
    std::random_device entropy;
    id = fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
    Prefs().SetString(kKey, id);
    return id;
}

Device& Device::Current() {
    if (!gCurrent) throw std::logic_error("no device is current on this thread");
    return *gCurrent;
}

Device* Device::CurrentOrNull() { return gCurrent; }

// Scopes nest: each remembers the device it displaced, so they must end in reverse order on the
// same thread.
DeviceScope::DeviceScope(Device& d) : previous_(gCurrent) { gCurrent = &d; }
DeviceScope::~DeviceScope() { gCurrent = previous_; }

void*& Device::Slot(std::size_t index, void (*destroy)(void*)) {
    if (index >= slots_.size()) slots_.resize(index + 1);
    slots_[index].destroy = destroy;
    return slots_[index].value;
}

void Device::Fault(std::string what) {
    Log::Error("fault: {}", what);
    faults_.push_back(std::move(what));
}

void Device::GuardFailed(std::string_view where, const char* what) { Fault(fmt::format("{}: {}", where, what)); }

void Device::Post(std::function<void()> work) {
    std::lock_guard lock(postLock_);
    posted_.push_back(std::move(work));
}

void Device::Quit() {
    if (quit_) return;
    // Set before the handlers run, so a handler that calls Quit again returns at once.
    quit_ = true;
    DeviceScope scope(*this);
    for (auto& h : quitHandlers) Guard("quit", h);
    for (SceneObject* o : AllObjects(false)) {
        for (auto* b : o->GetComponents<Behaviour>()) {
            if (b->IsActiveAndEnabled()) Guard("OnApplicationQuit", [&] { b->OnApplicationQuit(); });
        }
    }
}

void Device::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    DeviceScope scope(*this);
    for (SceneObject* o : AllObjects(false)) {
        for (auto* b : o->GetComponents<Behaviour>()) {
            if (b->IsActiveAndEnabled()) Guard("OnApplicationPause", [&] { b->OnApplicationPause(paused); });
        }
    }
}

// slot is the behaviour's index in the phase list, or negative when it is not listed, so adding
// twice changes nothing.
void Device::Lists::Add(Behaviour& b, int p, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(phase[p].size());
    phase[p].push_back(&b);
}

void Device::Lists::Remove(int p, int& slot) {
    if (slot < 0) return;
    // Nulling the entry instead of erasing it keeps the other behaviours' slots, and the index of
    // a walk in progress, valid.
    phase[p][static_cast<std::size_t>(slot)] = nullptr;
    ++holes[p];
    slot = -1;
}

void Device::Lists::Compact() {
    for (int p = 0; p < 3; ++p) {
        if (!holes[p]) continue;
        auto& list = phase[p];
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            // Live entries slide down in order: [A, null, C] becomes [A, C], and C's stored slot
            // goes from 2 to 1.
            list[w] = list[r];
            list[w]->ListSlot(p) = static_cast<int>(w);
            ++w;
        }
        list.resize(w);
        holes[p] = 0;
    }
}

void Device::RunStarts() {
    // Start may enable more behaviours, whose Start then also runs before this frame's steps.
    while (!lists_->starts.empty()) {
        // Starts queued by this batch land in the emptied list for the next pass, so batch does
        // not change while it is walked.
        auto batch = std::move(lists_->starts);
        lists_->starts.clear();
        for (auto& r : batch) {
            Behaviour* b = r.Get();
            if (b) ObjectAccessStart(*b);
        }
    }
}

void Device::RunPhase(int p) {
    auto& list = lists_->phase[p];
    // While this is above zero, a Step called from inside a hook leaves compaction to the outer
    // Step, whose indexes would otherwise shift.
    ++lists_->walking;
    // Behaviours enabled during the walk are appended and wait for the next frame.
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        switch (p) {
            case kFixed:
                Guard("FixedUpdate", [&] { b->FixedUpdate(); });
                break;
            case kUpdate:
                Guard("Update", [&] { b->Update(); });
                break;
            default:
                Guard("LateUpdate", [&] { b->LateUpdate(); });
                break;
        }
    }
    --lists_->walking;
}

// Services are walked by index: a hook may add a service (the first animator, say).
void Device::Step(float dt) {
    DeviceScope scope(*this);
    {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(postLock_);
            // Swapping under the lock lets the work run unlocked, so it can call Post without
            // deadlock; what it posts waits for the next frame.
            work.swap(posted_);
        }
        for (auto& w : work) Guard("dispatched work", w);
    }
    scenes_->ProcessPending();
    clock_.BeginFrame(dt);
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i)
        Guard("frame start", [&] { serviceOrder_[i]->OnFrameStart(); });
    RunStarts();

    while (clock_.NextFixedStep()) {
        RunPhase(kFixed);
        scheduler_->Tick(Segment::FixedUpdate);
        for (std::size_t i = 0; i < serviceOrder_.size(); ++i)
            Guard("physics step", [&] { serviceOrder_[i]->OnFixedStep(); });
    }
    clock_.EndFixedSteps();

    RunPhase(kUpdate);
    scheduler_->Tick(Segment::Update);
    tweens_->Tick(clock_.Delta(), clock_.UnscaledDelta());
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) Guard("animation", [&] { serviceOrder_[i]->OnAnimate(); });
    RunPhase(kLate);
    scheduler_->Tick(Segment::LateUpdate);
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) Guard("render", [&] { serviceOrder_[i]->OnRender(); });

    scheduler_->TickEndOfFrame();
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i)
        Guard("end of frame", [&] { serviceOrder_[i]->OnEndOfFrame(); });
    // Destruction waits until the frame's hooks have run, and Compact follows it so that holes
    // left by it close in the same frame.
    ObjectAccessDestroyDoomed(*this);
    if (lists_->walking == 0) lists_->Compact();
}

void Device::Advance(float seconds, float fps) {
    float step = 1.f / fps;
    // Whole frames; the last one takes the remainder so that the total is exact.
    while (seconds > 1e-6f) {
        // A remainder below 1.5 steps runs as one frame: at 10 fps, 0.24 s runs as 0.1 and 0.14,
        // while 0.26 s runs as 0.1, 0.1 and 0.06.
        float dt = seconds < step * 1.5f ? seconds : step;
        Step(dt);
        seconds -= dt;
    }
}

}  // namespace engine
