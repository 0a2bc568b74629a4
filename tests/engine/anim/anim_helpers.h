#pragma once
// Small worlds for the animation tests: a two-bone arm, clips that turn it, an event counter.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/scene/object.h"

namespace animtest {

/// Counts the clip events it hears and keeps the values they carried.
class EventCounter : public engine::Behaviour {
public:
    EventCounter() {
        OnMessage("Shoot", &EventCounter::Shoot);
        OnMessage("Step", &EventCounter::Step);
        OnMessage("Say", &EventCounter::Say);
    }
    int shots = 0;
    std::vector<float> steps;
    std::vector<std::string> said;

    void Shoot() { ++shots; }
    void Step(float v) { steps.push_back(v); }
    void Say(std::string s) { said.push_back(std::move(s)); }
};

/// A root with "Arm/Hand" under it.
inline engine::SceneObject& MakeArm(const std::string& name = "rig") {
    auto& root = engine::SceneObject::Create(name);
    auto& arm = engine::SceneObject::Create("Arm", &root.GetTransform());
    auto& hand = engine::SceneObject::Create("Hand", &arm.GetTransform());
    hand.GetTransform().SetLocalPosition({0, 0, 1});
    return root;
}

/// Turns "Arm" about Y from 0 to `degrees` over `length` seconds.
inline std::shared_ptr<engine::AnimationClip> Turn(const std::string& name, float length, float degrees,
                                                   engine::WrapMode wrap = engine::WrapMode::Once) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->AddEulerKey("Arm", 0, {0, 0, 0});
    clip->AddEulerKey("Arm", length, {0, degrees, 0});
    clip->SetWrapMode(wrap);
    return clip;
}

inline float ArmYaw(engine::SceneObject& root) {
    float y = root.GetTransform().Find("Arm")->LocalEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

}  // namespace animtest
