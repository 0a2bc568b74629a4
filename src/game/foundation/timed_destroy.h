#pragma once
// TimedDestroy: destroys its scene object a fixed time after it was enabled (shells, flashes and
// other short-lived effects); enabling it again restarts the count.

#include "engine/scene/object.h"

namespace foundation {

class TimedDestroy : public engine::Behaviour {
public:
    float _destroyDelay = 5;  ///< seconds; a scene value may override it

    void OnEnable() override { t = 0; }
    void Update() override;

private:
    float t = 0;  ///< seconds since the last enable
};

}  // namespace foundation
