// The game's window on a real X server (a virtual one, started for the test): it opens, draws, and
// hears real key presses and mouse moves made through the server's test extension.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "content/install.h"
#include "engine/core/device.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace window_test {

namespace {

/// The display libraries keep allocations until exit (their connection, the message bus, the
/// software rasteriser); leak checks leave out what is allocated while one of these lives.
struct SystemLibrariesAllocate {
#if defined(__SANITIZE_ADDRESS__)
    SystemLibrariesAllocate() { __lsan_disable(); }
    ~SystemLibrariesAllocate() { __lsan_enable(); }
#endif
};

bool OnPath(const char* program) {
    std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

/// A virtual X server on a display of its own, for the test's life.
class VirtualDisplay {
public:
    VirtualDisplay() {
        display_ = ":" + std::to_string(70 + getpid() % 200);
        pid_ = fork();
        if (pid_ == 0) {
            execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        std::string lock = "/tmp/.X11-unix/X" + display_.substr(1);
        for (int i = 0; i < 100 && !std::filesystem::exists(lock); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ready_ = std::filesystem::exists(lock);
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Ready() const { return ready_; }
    const std::string& Name() const { return display_; }
    /// Runs xdotool against this display.
    int Tool(const std::string& args) const {
        std::string cmd = "DISPLAY=" + display_ + " xdotool " + args + " >/dev/null 2>&1";
        return std::system(cmd.c_str());
    }

private:
    std::string display_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace

TEST(GameWindow, OpensOnARealDisplayAndHearsKeysAndTheMouse) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    VirtualDisplay x;
    ASSERT_TRUE(x.Ready());
    std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", x.Name().c_str(), 1);

    {
        [[maybe_unused]] SystemLibrariesAllocate quiet;
        engine::Device device({.name = "window", .virtualClock = false, .headless = false});
        engine::GraphicsResult opened = engine::Window::Open(device, {.width = 640, .height = 360, .vsync = 0});
        ASSERT_TRUE(opened) << opened.error;
        engine::DeviceScope scope(device);
        content::Install(device);
        device.Scenes().LoadNow(content::kStartScene);
        for (int i = 0; i < 5; ++i) device.Step(1.f / 60);
        EXPECT_EQ(engine::Screen::Width(), 640);

        // With no window manager the keyboard follows the pointer: put it over the window first.
        ASSERT_EQ(x.Tool("mousemove 640 360"), 0);
        bool heardKey = false, heardMouse = false;
        ASSERT_EQ(x.Tool("key --delay 0 a"), 0);
        ASSERT_EQ(x.Tool("mousemove_relative -- 40 0"), 0);
        for (int i = 0; i < 120 && !(heardKey && heardMouse); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            device.Step(1.f / 60);
            for (auto& e : engine::Input::FrameEvents()) {
                heardKey = heardKey || (e.kind == engine::InputEvent::KeyDown && e.key == "A");
                heardMouse = heardMouse || e.kind == engine::InputEvent::MouseMove;
            }
        }
        EXPECT_TRUE(heardKey) << "a real key press reached the input layer";
        EXPECT_TRUE(heardMouse) << "a real mouse move reached the input layer";
    }
    if (saved.empty()) {
        unsetenv("DISPLAY");
    } else {
        setenv("DISPLAY", saved.c_str(), 1);
    }
}

}  // namespace window_test
