#pragma once
// The device's clocks. Game time is scaled and stepped by frames; the wall clock is UTC in 100 ns
// ticks since 0001-01-01. Under a virtual clock both only move when the device is stepped or
// skipped forward, so a five-minute round takes seconds and a 12-hour crate is one call.

#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr float DefaultFixedDelta = 0.02f;  ///< seconds per physics step

    explicit Clock(bool isVirtual = true);

    bool IsVirtual() const { return virtual_; }

    float Delta() const { return inFixed_ ? fixedDelta_ * scale_ : delta_; }
    float UnscaledDelta() const { return unscaledDelta_; }
    double Time() const { return time_; }  ///< scaled seconds since start
    double UnscaledTime() const { return unscaledTime_; }
    double FixedTime() const { return fixedTime_; }
    /// Seconds since the device started, unscaled, read at the moment of the call: every read is later
    /// than the one before, even inside one frame of a virtual clock.
    double Realtime() const;
    double SinceLevelLoad() const { return time_ - levelLoadTime_; }
    float FixedDelta() const { return fixedDelta_; }
    float Scale() const { return scale_; }
    void SetScale(float s) { scale_ = s < 0 ? 0 : s; }
    std::int64_t Frame() const { return frame_; }
    bool InFixedStep() const { return inFixed_; }

    /// Wall clock, UTC, in ticks.
    std::int64_t UtcTicks() const;
    /// Local time minus UTC, in ticks (0 under a virtual clock unless set).
    std::int64_t UtcOffsetTicks() const { return utcOffset_; }
    void SetUtcOffset(std::int64_t ticks) { utcOffset_ = ticks; }
    /// Moves the wall clock on (virtual clocks only; a real one cannot be skipped).
    void Skip(double seconds) { wallSkew_ += static_cast<std::int64_t>(seconds * TicksPerSecond); }
    /// Sets the virtual wall clock.
    void SetUtcTicks(std::int64_t ticks);

    // ---- driven by the device ----
    void BeginFrame(float unscaledDt);
    void MarkLevelLoaded() { levelLoadTime_ = time_; }
    /// True while another physics step is due this frame; advances fixed time.
    bool NextFixedStep();
    void EndFixedSteps() { inFixed_ = false; }

private:
    bool virtual_;
    float delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = DefaultFixedDelta, scale_ = 1;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, levelLoadTime_ = 0;
    std::int64_t frame_ = 0;
    bool inFixed_ = false;
    std::int64_t virtualStart_;
    std::int64_t wallSkew_ = 0;
    std::int64_t utcOffset_ = 0;
    std::int64_t realStart_;           ///< steady clock at the start, in nanoseconds
    mutable double lastRealtime_ = 0;  ///< the last Realtime() read
};

/// Reads the current device's clock.
namespace Time {
float Delta();
float UnscaledDelta();
float FixedDelta();
/// Scaled game time in seconds since the device started.
float Now();
double NowPrecise();
float Unscaled();
/// Unscaled seconds since the device started, later at every read.
double Realtime();
float SinceLevelLoad();
float Scale();
void SetScale(float s);
std::int64_t Frame();
}  // namespace Time

}  // namespace engine
