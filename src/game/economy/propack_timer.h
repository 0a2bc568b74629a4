#pragma once
// ProPackTimer: a panel of the pro-pack boost timer under the loading-screen root.

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace economy {

class ProPackTimer : public engine::Behaviour {
public:
    engine::Event<void()> propackTimerStart;  ///< a boost period starts
    engine::Event<void()> propackTimerStop;   ///< the boost period ends
    // TODO: issue 11 builds the boost timer.
};

}  // namespace economy
