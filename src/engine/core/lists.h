#pragma once
// The behaviour lists a device's frame walks. Internal to the engine.

#include <memory>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"

namespace engine {

class Behaviour;
class Component;
class SceneObject;

struct Device::Lists {
    /// Behaviours with a FixedUpdate, Update or LateUpdate, in the order they were enabled. A
    /// removed one leaves a hole that is closed when no walk is running.
    std::vector<Behaviour*> phase[3];
    int holes[3] = {0, 0, 0};
    int walking = 0;
    std::vector<Ref<Behaviour>> starts;

    struct Doomed {
        Ref<Entity> target;
        bool isObject;
        double when;  ///< game time at which it goes
    };
    std::vector<Doomed> doomed;

    void Add(Behaviour& b, int phaseIndex, int& slot);
    void Remove(int phaseIndex, int& slot);
    void Compact();
};

/// Runs a behaviour's Start if it is still due (object.cpp).
void ObjectAccessStart(Behaviour& b);
/// Destroys what is due at this frame's end (object.cpp).
void ObjectAccessDestroyDoomed(Device& d);

}  // namespace engine
