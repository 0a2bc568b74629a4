#pragma once
// The one-second countdowns of the crate selectors and the boost panels. Each waits a frame, puts
// its panel into the counting look, then shows the time left once a second until its end, which it
// reads afresh at every step, and then runs its end handling. Ends are local date-times.

#include <functional>
#include <string>

#include "engine/core/datetime.h"
#include "engine/core/sequence.h"

namespace economy {

/// What a countdown does at each of its steps; a hook left empty is skipped.
struct CountdownSteps {
    std::function<engine::DateTime()> end;         ///< local time; read at every step
    std::function<void()> counting;                ///< the counting look, once after the first frame
    std::function<void(const std::string&)> show;  ///< the time left, once a second
    std::function<void()> ended;                   ///< the end handling, once
};

/// The countdown sequence. `firstReading` is the clock's UTC time at the start; later readings
/// are the device's local time.
engine::Sequence Countdown(CountdownSteps steps, engine::DateTime firstReading);

/// A UTC reading of the clock as the device's local time.
engine::DateTime AsLocalTime(engine::DateTime utc);
/// Where a claim or a boost grant counts from: the later of the clock's UTC time as local time and
/// the device's local time.
engine::DateTime ClaimBase();
/// "hh : mm : ss " of the time left: the hours beyond whole days, two digits each, a trailing blank.
std::string FormatCountdown(engine::TimeSpan remaining);

}  // namespace economy
