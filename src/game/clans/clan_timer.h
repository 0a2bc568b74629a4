#pragma once
// ClanTimer: the clan war's start time and its countdown on the clan screens. Player preference
// "ClanStartTime" holds the start as a UTC date-time text in one fixed form on every device;
// while it is there a war start is pending.
//
// Hooks: Awake takes Instance for the first object; OnEnable resumes a stored start time.

#include <optional>
#include <string>

#include "engine/core/datetime.h"
#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"

namespace clans {

class ClanTimer : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<ClanTimer>> Instance;
    static constexpr const char* kStartTimeKey = "ClanStartTime";
    engine::TimeSpan subTime = engine::TimeSpan::FromSeconds(1);  ///< the countdown's step

    void Awake() override;
    void OnEnable() override;

    /// The owner's set-timer button: a start `h` hours and `m` minutes from now.
    void SetClanWarTimers(int h, int m);
    /// Push "clantime", and the timer itself: a start time as text.
    void SetClanTimerFromUniversalTime(const std::string& universaltime);
    /// Hands one countdown text to the shown screens.
    void SetClanTimerInText(const std::string& time);

    /// The one form of a start time, written and read alike everywhere: "yyyy-MM-dd HH:mm:ss" in
    /// UTC, to the second.
    static std::string StartTimeText(engine::DateTime utc);
    /// A start time text read back as UTC (a trailing 'Z' is allowed); none when unreadable.
    static std::optional<engine::DateTime> ReadStartTime(const std::string& text);

private:
    /// One step a second until less than a second is left, then the war start is no longer pending.
    engine::Sequence Countdown(engine::TimeSpan time);
};

}  // namespace clans
