/*
 * Holds a requested frame rate to the display's refresh and turns it into waits between frames.
 */
#include "engine/render/frame_pacing.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kUnknownRefreshHz = 60;
}

float FrameRateLimit(float cap, int refreshHz) {
    const auto refresh = static_cast<float>(refreshHz > 0 ? refreshHz : kUnknownRefreshHz);
    return cap > 0 ? std::min(cap, refresh) : refresh;
}

void FramePacer::SetRate(float fps) {
    if (fps == rate_) return;
    rate_ = fps;
    next_ = 0;
}

double FramePacer::WaitAfterFrame(double now) {
    if (rate_ <= 0) return 0;
    const double interval = 1.0 / rate_;
    if (next_ <= 0 || now >= next_) {
        next_ = now + interval;
        return 0;
    }
    const double wait = next_ - now;
    // Steps from the planned start, not from now, so small timing errors do not add up.
    next_ += interval;
    return wait;
}

}  // namespace engine
