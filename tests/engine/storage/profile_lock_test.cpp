/*
 * Checks that a profile folder has one holder at a time, whether the rival is in the same process,
 * in a forked child or inside a Device, and which folder a Device works in. The lock tests call
 * ProfileLock directly and read a refusal as a null result with its reason in error, while a
 * Device reports it by throwing DeviceError. A hold ends when the lock object, its process or its
 * Device goes away, so scopes and resets set the order of the checks.
 */
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/device.h"
#include "engine/storage/preferences.h"
#include "engine/storage/profile_lock.h"
#include "temp_folder.h"

namespace profile_lock_test {

using namespace engine;

TEST(ProfileLock, SecondHolderInThisProcessIsRefusedUntilRelease) {
    TempFolder dir;
    // Neither folder of this path exists yet, so Acquire has to create both.
    auto profile = dir / "players" / "ada";
    std::string error;
    auto first = ProfileLock::Acquire(profile, error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(std::filesystem::is_directory(profile));

    // Refusal within one process needs its own check, because a POSIX record lock belongs to the
    // whole process and would grant this second request.
    EXPECT_EQ(ProfileLock::Acquire(profile, error), nullptr);
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    EXPECT_NE(error.find(profile.string()), std::string::npos) << error;

    first.reset();
    EXPECT_TRUE(ProfileLock::Acquire(profile, error)) << error;
}

TEST(ProfileLock, OtherProcessIsRefusedAndTheHoldEndsWithIt) {
    TempFolder dir;
    // The pipe tells the parent when the child has tried the lock. Without it the parent might
    // acquire first and the refusal below would depend on timing.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        std::string error;
        auto lock = ProfileLock::Acquire(dir.Path(), error);
        // The result travels as a byte, since a test failure recorded in the child would not reach
        // the parent's report.
        char held = lock ? 1 : 0;
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        // The child must not return from the test body, or its copy of TempFolder would delete the
        // folder the parent still uses.
        for (;;) ::pause();
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(held, 1);

    std::string error;
    EXPECT_EQ(ProfileLock::Acquire(dir.Path(), error), nullptr);
    EXPECT_NE(error.find("already running"), std::string::npos) << error;

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // SIGKILL runs no destructors in the child, so the release has to come from the process
    // ending. The waitpid before this line makes sure that has happened.
    EXPECT_TRUE(ProfileLock::Acquire(dir.Path(), error)) << error;
}

namespace {

/// Sets an environment variable for one scope and puts the old value back after.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const char* name_) : name(name_) {
        // The text is copied because a later setenv may invalidate what getenv returned. If the
        // variable was unset, old stays empty and the destructor unsets it again.
        if (const char* value = std::getenv(name)) old = value;
    }
    ~ScopedEnvironment() {
        if (old) {
            ::setenv(name, old->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Null removes the variable, which differs from setting it to an empty string.
    void Set(const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name;
    std::optional<std::string> old;
};

}  // namespace

TEST(ProfileLock, DefaultFolderFollowsTheDataHome) {
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values fall back to
    // .local/share under HOME.
    struct Case {
        const char* dataHome;  ///< null: unset
        const char* expected;
    } cases[] = {
        {"/srv/data", "/srv/data/quella-morne"},
        {nullptr, "/home/ada/.local/share/quella-morne"},
        {"", "/home/ada/.local/share/quella-morne"},
        {"relative/data", "/home/ada/.local/share/quella-morne"},
    };
    ScopedEnvironment home("HOME"), dataHome("XDG_DATA_HOME");
    home.Set("/home/ada");
    for (const Case& c : cases) {
        dataHome.Set(c.dataHome);
        EXPECT_EQ(DefaultProfileFolder(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

TEST(DeviceProfile, ASecondDeviceOnTheSameProfileIsRefusedWithAClearMessage) {
    auto folder = std::filesystem::temp_directory_path() / "qm-device-profile-test";
    std::filesystem::remove_all(folder);
    engine::DeviceOptions o;
    o.profile = folder;
    // With this flag the Device holds the profile's lock for its lifetime.
    o.lockProfile = true;
    {
        engine::Device first(o);
        try {
            engine::Device second(o);
            ADD_FAILURE() << "the second device started";
        } catch (const engine::DeviceError& e) {
            EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
        }
    }
    engine::Device again(o);  // released with the first
    std::filesystem::remove_all(folder);
}

TEST(DeviceProfile, DevicesWithoutAProfileGetAFreshOneAndLeaveNothingBehind) {
    std::filesystem::path used;
    {
        engine::Device d;
        used = d.ProfileFolder();
        // Writes a preference, so that there is data to clean up when the device goes.
        d.Prefs().SetInt("Tutorial", 1);
        EXPECT_TRUE(std::filesystem::exists(used));
    }
    EXPECT_FALSE(std::filesystem::exists(used));
}

TEST(DeviceProfile, TheDeviceIdIsRandomPerProfileAndStaysWithIt) {
    auto folder = std::filesystem::temp_directory_path() / "qm-device-id-test";
    std::filesystem::remove_all(folder);
    engine::DeviceOptions o;
    o.profile = folder;
    std::string id;
    {
        engine::Device d(o);
        id = d.DeviceId();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        EXPECT_EQ(d.DeviceId(), id);
    }
    // The first device is gone by now, so the id must come from the profile on disk.
    EXPECT_EQ(engine::Device(o).DeviceId(), id) << "the same profile keeps its id after a restart";
    // The copy differs in the profile alone, so a different id cannot come from a different seed.
    // The other profile lies inside the folder, and one remove_all clears both.
    engine::DeviceOptions sameSeed = o;
    sameSeed.profile = folder / "other";
    EXPECT_NE(engine::Device(sameSeed).DeviceId(), id) << "another install draws its own, whatever the seed";
    std::filesystem::remove_all(folder);
}

}  // namespace profile_lock_test
