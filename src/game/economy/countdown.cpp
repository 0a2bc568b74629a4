/*
 * Runs a countdown as a coroutine that reaches its panel only through the hooks in CountdownSteps,
 * so one loop can serve different panels. The caller's clock reading decides the first pass; after
 * that the device's own time counts.
 */
#include "game/economy/countdown.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/device.h"
#include "game/frontend/start_up_scene.h"

namespace economy {

namespace {
constexpr double kStepSeconds = 1;
}

engine::DateTime AsLocalTime(engine::DateTime utc) {
    const engine::TimeSpan offset = engine::TimeSpan::FromTicks(engine::Device::Current().Time().UtcOffsetTicks());
    return utc.ToLocalTime(offset);
}

engine::DateTime ClaimBase() {
    return std::max(AsLocalTime(frontend::InternetTime::CurrentUtcTime()), engine::DateTime::Now());
}

std::string FormatCountdown(engine::TimeSpan remaining) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d : %02d : %02d ", remaining.Hours(), remaining.Minutes(),
                  remaining.Seconds());
    return text;
}

engine::Sequence Countdown(CountdownSteps steps, engine::DateTime firstReading) {
    co_await engine::NextFrame();
    if (steps.counting) steps.counting();
    engine::DateTime now = AsLocalTime(firstReading);
    for (;;) {
        // A missing end hook counts as an end long past, so the loop breaks on its first pass and
        // goes straight to the end handling.
        const engine::DateTime end = steps.end ? steps.end() : engine::DateTime::MinValue();
        if (end <= now) break;
        if (steps.show) steps.show(FormatCountdown(end - now));
        now = engine::DateTime::Now();
        co_await engine::Seconds(kStepSeconds);
    }
    if (steps.ended) steps.ended();
}

}  // namespace economy
