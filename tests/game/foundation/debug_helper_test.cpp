/*
 * Captures the error stream while messages are logged and checks both the text and how many logger
 * objects exist. The first message in a scene creates a logger object, later ones find and reuse
 * it, and a scene load takes it away with the rest of the scene. A logger already placed in the
 * scene is used instead and can silence all levels. The remaining tests log where a scene object
 * can't be relied on: on a thread without a device and while objects are being destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/fixture.h"
#include "engine/scene/scene.h"
#include "game/foundation/debug_helper.h"

namespace debug_helper_test {

using namespace engine;
using enginetest::DeviceTest;
using foundation::DebugHelper;

namespace {
int CountNamed(const std::string& name) {
    int n = 0;
    for (SceneObject* o : AllObjects(true)) n += o->Name() == name;
    return n;
}

std::string Captured(const std::function<void()>& write) {
    // Only one capture of the stream can be open at a time, so calls must not be nested.
    testing::internal::CaptureStderr();
    write();
    return testing::internal::GetCapturedStderr();
}
}  // namespace

TEST_F(DeviceTest, TheFirstMessageOfASceneMakesOneLoggerThatLaterMessagesReuse) {
    std::string log = Captured([] {
        DebugHelper::LogWarning("first");
        // A different level on purpose: warnings and errors must share the one logger.
        DebugHelper::LogError("second");
    });
    EXPECT_EQ(CountNamed("DebugHelper"), 1);
    EXPECT_NE(log.find("warning: first"), std::string::npos) << log;
    EXPECT_NE(log.find("error: second"), std::string::npos) << log;

    // It belongs to its scene: after a load the next message makes a new one.
    device_.Scenes().LoadNow(Register("Next"));
    EXPECT_EQ(CountNamed("DebugHelper"), 0);
    Captured([] { DebugHelper::LogWarning("third"); });
    EXPECT_EQ(CountNamed("DebugHelper"), 1);
}

TEST_F(DeviceTest, ASceneLoggerSwitchedOffSilencesEverything) {
    // This object is named "logging", so a count of 0 for "DebugHelper" at the end shows that no
    // second, enabled logger was created beside it.
    SceneObject::Create("logging").AddComponent<DebugHelper>().isDebugLogEnabled = false;
    std::string log = Captured([] {
        DebugHelper::Log("info");
        DebugHelper::LogWarning("warning");
        DebugHelper::LogError("error");
        DebugHelper::LogError("error", "Script");
        // The cast selects the overload that takes an object, and covers a null context.
        DebugHelper::LogWarning("warning", static_cast<const SceneObject*>(nullptr));
        DebugHelper::LogException(std::runtime_error("thrown"));
    });
    EXPECT_EQ(log, "");
    EXPECT_EQ(CountNamed("DebugHelper"), 0);
}

TEST_F(DeviceTest, AScriptNameFollowsTheMessageOnOneLine) {
    auto& context = SceneObject::Create("Gate");
    std::string log = Captured([&] {
        DebugHelper::LogError("Door stuck", "GateController");
        DebugHelper::LogWarning("Opened late", &context);
        DebugHelper::LogException(std::runtime_error("thrown"));
    });
    // The newline in the searched text pins the script name as the end of the line. A context
    // object is shown in parentheses instead, and an exception gives only its message.
    EXPECT_NE(log.find("error: Door stuck : GateController\n"), std::string::npos) << log;
    EXPECT_NE(log.find("warning: Opened late (Gate)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("error: thrown\n"), std::string::npos) << log;
}

namespace {
class LogsWhenDestroyed : public Behaviour {
public:
    void OnDestroy() override { DebugHelper::LogWarning("going"); }
};
}  // namespace

TEST(DebugHelper, MessagesWithoutADeviceStillReachTheLog) {
    // The thread has no device of its own to log through. It is joined inside the captured call,
    // so its message arrives before the capture ends.
    std::string log = Captured([] { std::thread([] { DebugHelper::LogError("from a worker"); }).join(); });
    EXPECT_NE(log.find("error: from a worker"), std::string::npos) << log;
}

TEST(DebugHelper, MessagesWhileTheDeviceShutsDownAreSafe) {
    std::string log = Captured([] {
        // The device is local to the captured call, so its shutdown, and the message from "c",
        // fall within the capture.
        Device device;
        DeviceScope scope(device);
        device.Scenes().Register("Arena", [](Scene&) {});
        device.Scenes().LoadNow("Arena");
        SceneObject::Create("a").AddComponent<LogsWhenDestroyed>();
        SceneObject::Create("b").AddComponent<LogsWhenDestroyed>();
        // Loading the scene again destroys "a" and "b", each of which logs at a moment when a
        // logger would have to be found or made in a scene being torn down.
        device.Scenes().LoadNow("Arena");
        SceneObject::Create("c").AddComponent<LogsWhenDestroyed>();
    });
    EXPECT_NE(log.find("warning: going"), std::string::npos) << log;
}

}  // namespace debug_helper_test
