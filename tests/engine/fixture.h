#pragma once
// A device with an empty scene, current for the test's life.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace enginetest {

class DeviceTest : public ::testing::Test {
protected:
    DeviceTest() : scope_(device_) { device_.Scenes().LoadNow(Register("Arena")); }
    ~DeviceTest() override { EXPECT_TRUE(expectFaults_ || device_.Faults().empty()) << Faults(); }

    std::string Register(const std::string& name) {
        device_.Scenes().Register(name, [](engine::Scene&) {});
        return name;
    }
    void Frame(float dt = 1.f / 60) { device_.Step(dt); }
    std::string Faults() const {
        std::string s;
        for (auto& f : device_.Faults()) s += f + "\n";
        return s;
    }

    /// Hook records; declared first so that it outlives the device's teardown.
    std::vector<std::string> hooks_;
    engine::Device device_;
    engine::DeviceScope scope_;
    bool expectFaults_ = false;
};

/// Records every hook into a shared log as "name:Hook".
class Recorder : public engine::Behaviour {
public:
    /// Where new recorders write until told otherwise, so that hooks run inside AddComponent count.
    static inline std::vector<std::string>* sink = nullptr;
    static inline std::string nextId;
    std::vector<std::string>* log = sink;
    std::string id = nextId;

    void Put(const char* hook) {
        if (log) log->push_back(id + ":" + hook);
    }
    void Awake() override { Put("Awake"); }
    void OnEnable() override { Put("OnEnable"); }
    void Start() override { Put("Start"); }
    void FixedUpdate() override { Put("FixedUpdate"); }
    void Update() override { Put("Update"); }
    void LateUpdate() override { Put("LateUpdate"); }
    void OnDisable() override { Put("OnDisable"); }
    void OnDestroy() override { Put("OnDestroy"); }
};

}  // namespace enginetest
