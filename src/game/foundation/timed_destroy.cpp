/*
 * Sums frame times and, at the delay, destroys the whole scene object.
 */
#include "game/foundation/timed_destroy.h"

#include "engine/core/clock.h"

namespace foundation {

void TimedDestroy::Update() {
    t += engine::Time::Delta();
    if (t >= _destroyDelay) engine::Destroy(Object());
}

}  // namespace foundation
