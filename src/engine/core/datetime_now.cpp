/*
 * Stamps the current time from the clock of this thread's current device, throwing when there is
 * none.
 */
#include "engine/core/datetime.h"
#include "engine/core/device.h"

namespace engine {

DateTime DateTime::UtcNow() { return DateTime(Device::Current().Time().UtcTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now() {
    Clock& c = Device::Current().Time();
    return DateTime(c.UtcTicks() + c.UtcOffsetTicks(), DateTimeKind::Local);
}

}  // namespace engine
