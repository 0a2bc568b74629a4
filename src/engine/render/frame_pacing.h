#pragma once
// How often a window starts a frame. Nothing on screen needs more frames than the display shows, so
// the rate a game asks for is held to the display's refresh; a display that does not tell its
// refresh counts as 60 Hz. The pacer spaces frame starts by that rate on a steady clock.

namespace engine {

/// Frames a second at most: `cap` (0 = no cap of its own) held to `refreshHz` (0 or less = unknown).
float FrameRateLimit(float cap, int refreshHz);

class FramePacer {
public:
    /// Frames a second at most; 0 or less lets every frame start at once.
    void SetRate(float fps);
    float Rate() const { return rate_; }
    /// At a frame's end, `now` seconds on a steady clock: how long to wait before the next frame
    /// starts. On average frames start no faster than the rate; a frame that ran late starts the next
    /// one at once, and the one after that a whole interval later, without a burst to catch up.
    double WaitAfterFrame(double now);

private:
    float rate_ = 0;
    double next_ = 0;  ///< the earliest start of the next frame; 0 before the first
};

}  // namespace engine
