#pragma once
// A device for the menu screens' tests: a profile folder of the test's choosing (a second Screens
// on the same folder is the game started again), the progress owner, the sprite and atlas owners
// and the menu hub, with the wall clock set to a local time.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/datetime.h"
#include "engine/core/device.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/atlas.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"

namespace screenstest {

inline engine::DeviceOptions OnProfile(const std::filesystem::path& profile) {
    engine::DeviceOptions options;
    options.profile = profile;
    return options;
}

class Screens {
public:
    explicit Screens(const std::filesystem::path& profile) : device(OnProfile(profile)), scope(device) {
        device.Scenes().Register("Mainmenu", [](engine::Scene&) {});
        device.Scenes().LoadNow("Mainmenu");
        progress = &engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        engine::SceneObject::Create("Sprites").AddComponent<foundation::SpriteManager>();
        engine::SceneObject::Create("Atlases").AddComponent<foundation::AtlasManager>();
        hub = &engine::SceneObject::Create("MainMenuManager").AddComponent<frontend::MainMenuManager>();
    }
    ~Screens() { EXPECT_TRUE(device.Faults().empty()) << device.Faults().front(); }
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    foundation::GameData& Data() { return progress->Gamedata(); }
    engine::Preferences& Prefs() { return device.Prefs(); }
    /// Sets the wall clock to that local time (the zone is UTC unless `offsetHours` says otherwise).
    void At(int year, int month, int day, int hour, int minute, double offsetHours = 0) {
        auto offset = engine::TimeSpan::FromHours(offsetHours);
        device.Time().SetUtcOffset(offset.Ticks());
        device.Time().SetUtcTicks((engine::DateTime(year, month, day, hour, minute, 0) - offset).Ticks());
    }
    void Run(float seconds) { device.Advance(seconds, 30); }

    engine::Device device;
    engine::DeviceScope scope;
    foundation::DataManager* progress = nullptr;
    frontend::MainMenuManager* hub = nullptr;
};

/// A fresh profile folder for one test, removed after it.
class ProfileFolder {
public:
    ProfileFolder() {
        path = std::filesystem::temp_directory_path() /
               ("qm-screens-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ProfileFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

}  // namespace screenstest
