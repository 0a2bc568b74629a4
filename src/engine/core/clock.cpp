/*
 * Moves the device's clocks forward and answers reads of them. BeginFrame sets the frame's deltas
 * and game time; NextFixedStep, called in a loop, then brings fixed time up to that game time. The
 * wall clock is a base plus a skew, and the Time functions forward to the current device's clock.
 */
#include <algorithm>
#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/device.h"

namespace engine {

namespace {
// 0001-01-01 to 1970-01-01 in ticks.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

std::int64_t SystemUtcTicks() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}
std::int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

Clock::Clock(bool isVirtual) : virtual_(isVirtual), virtualStart_(SystemUtcTicks()), realStart_(SteadyNanoseconds()) {}

double Clock::Realtime() const {
    // A microsecond a read keeps a virtual clock moving between reads without drifting from its frames.
    constexpr double kLeastStep = 1e-6;
    double now = virtual_ ? unscaledTime_ : static_cast<double>(SteadyNanoseconds() - realStart_) * 1e-9;
    // The first read after a frame jumps to the frame's time and further reads add a microsecond
    // each: 0.5, 0.500001, 0.500002.
    lastRealtime_ = std::max(now, lastRealtime_ + kLeastStep);
    return lastRealtime_;
}

std::int64_t Clock::UtcTicks() const {
    if (virtual_) return virtualStart_ + static_cast<std::int64_t>(unscaledTime_ * TicksPerSecond) + wallSkew_;
    return SystemUtcTicks() + wallSkew_;
}

// Takes the old skew out of UtcTicks() to get the bare base, so repeated sets replace each other
// instead of adding up.
void Clock::SetUtcTicks(std::int64_t ticks) { wallSkew_ = ticks - (UtcTicks() - wallSkew_); }

void Clock::BeginFrame(float unscaledDt) {
    // A long stall (a breakpoint, a slow load) must not become one giant step.
    constexpr float kMaxDelta = 1.f / 3.f;
    if (unscaledDt < 0) unscaledDt = 0;
    unscaledDelta_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    // The cap applies to game time alone: at scale 1, a 2 s stall adds 2 s to unscaled time but a
    // third of a second here.
    delta_ = std::min(unscaledDt, kMaxDelta) * scale_;
    time_ += delta_;
    ++frame_;
}

bool Clock::NextFixedStep() {
    // With game time at 0.05 and steps of 0.02, two steps run and 0.01 s waits for a later frame.
    // The 1e-7 lets a due step run despite rounding. A zero scale must stop here, as steps of no
    // length would never catch up.
    if (fixedTime_ + fixedDelta_ * scale_ > time_ + 1e-7 || scale_ <= 0) {
        inFixed_ = false;
        return false;
    }
    fixedTime_ += fixedDelta_ * scale_;
    inFixed_ = true;
    return true;
}

namespace Time {
float Delta() { return Device::Current().Time().Delta(); }
float UnscaledDelta() { return Device::Current().Time().UnscaledDelta(); }
float FixedDelta() { return Device::Current().Time().FixedDelta(); }
float Now() { return static_cast<float>(Device::Current().Time().Time()); }
double NowPrecise() { return Device::Current().Time().Time(); }
float Unscaled() { return static_cast<float>(Device::Current().Time().UnscaledTime()); }
double Realtime() { return Device::Current().Time().Realtime(); }
float SinceLevelLoad() { return static_cast<float>(Device::Current().Time().SinceLevelLoad()); }
float Scale() { return Device::Current().Time().Scale(); }
void SetScale(float s) { Device::Current().Time().SetScale(s); }
std::int64_t Frame() { return Device::Current().Time().Frame(); }
}  // namespace Time

}  // namespace engine
