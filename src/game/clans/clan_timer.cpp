/*
 * Turns a war start time into a stored UTC text and a running countdown on the clan screens. A
 * start chosen here is sent out through ClanManager and then takes the same path as a received or
 * stored one: read, store if absent, compare with the current time, count down. The stored
 * preference is the state shared with the screens, which look at its presence to decide whether a
 * war is pending. It therefore has to be deleted before they are told to look again.
 */
#include "game/clans/clan_timer.h"

#include "engine/storage/preferences.h"
#include "game/clans/clan_manager.h"
#include "game/clans/clan_panel.h"
#include "game/clans/clan_war_panel.h"
#include "game/clans/my_clan_panel.h"
#include "game/clans/screen_support.h"
#include "game/foundation/debug_helper.h"

namespace clans {

engine::Static<engine::Ref<ClanTimer>> ClanTimer::Instance;

namespace {

using foundation::DebugHelper;

engine::Preferences& Prefs() { return engine::Device::Current().Prefs(); }

void RefreshWarScreen() {
    if (MyClanWarPanel* war = ClanWarScreen()) war->CheckForClanTimerExistance();
}

}  // namespace

std::string ClanTimer::StartTimeText(engine::DateTime utc) {
    // Whole seconds: the text is the same on every device that reads it back.
    const int64_t ticks = utc.Ticks() - utc.Ticks() % engine::TimeSpan::TicksPerSecond;
    // Cuts the fraction of a second: 12:00:05.7 becomes 12:00:05.
    return engine::DateTime(ticks, engine::DateTimeKind::Utc).ToString();
}

std::optional<engine::DateTime> ClanTimer::ReadStartTime(const std::string& text) {
    const std::optional<engine::DateTime> read = engine::DateTime::Parse(text);
    if (!read) return std::nullopt;
    // The text carries its clock value in UTC, so the result is marked as UTC before it is
    // compared with UtcNow.
    return engine::DateTime::SpecifyKind(*read, engine::DateTimeKind::Utc);
}

void ClanTimer::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

void ClanTimer::OnEnable() {
    // Goes through the full path again, so a start that passed while the game was closed is
    // cleared here instead of being counted down.
    if (Prefs().HasKey(kStartTimeKey)) SetClanTimerFromUniversalTime(Prefs().GetString(kStartTimeKey, ""));
}

void ClanTimer::SetClanWarTimers(int h, int m) {
    const engine::DateTime start =
        engine::DateTime::UtcNow() + engine::TimeSpan::FromHours(h) + engine::TimeSpan::FromMinutes(m);
    MyClanWarPanel* war = ClanWarScreen();
    const std::string members = screens::IdsText(war ? war->MemberIds() : std::vector<std::string>{});
    const std::string text = StartTimeText(start);
    DebugHelper::Log(members);
    DebugHelper::Log(text);
    if (ClanManager* manager = screens::Manager()) manager->SendClanTime(members, text);
    // Uses the text that was sent, not the finer local value, so this device counts to the same
    // whole second as the receivers.
    SetClanTimerFromUniversalTime(text);
}

void ClanTimer::SetClanTimerFromUniversalTime(const std::string& universaltime) {
    // An unreadable time is never stored: it would keep a war pending on every later start.
    const std::optional<engine::DateTime> start = ReadStartTime(universaltime);
    if (!start) {
        DebugHelper::LogError("Unreadable clan war start time: " + universaltime);
        return;
    }
    if (!Prefs().HasKey(kStartTimeKey)) Prefs().SetString(kStartTimeKey, StartTimeText(*start));
    const engine::TimeSpan remaining = *start - engine::DateTime::UtcNow();
    DebugHelper::Log("Remaning Time For Clan Starting : " + remaining.ToString());
    if (remaining < engine::TimeSpan::Zero()) {
        DebugHelper::Log("Clan Timer completed...");
        Prefs().DeleteKey(kStartTimeKey);
        RefreshWarScreen();
    } else {
        // A remaining time of exactly zero also comes here; the countdown then takes no step and
        // clears the preference at once.
        StartCoroutine(Countdown(remaining));
    }
    RefreshWarScreen();
}

engine::Sequence ClanTimer::Countdown(engine::TimeSpan time) {
    // Days count too: the countdown goes on while a whole second or more is left in total.
    for (engine::TimeSpan remaining = time - subTime; remaining >= subTime; remaining -= subTime) {
        SetClanTimerInText(remaining.ToString());
        co_await engine::Seconds(subTime.TotalSeconds());
    }
    // Has to precede the two calls below, since both screens read this preference to choose what
    // they show.
    if (Prefs().HasKey(kStartTimeKey)) Prefs().DeleteKey(kStartTimeKey);
    if (MyClanMemberPanel* mine = MyClanScreen()) mine->ClanTimerChecker();
    RefreshWarScreen();
}

void ClanTimer::SetClanTimerInText(const std::string& time) {
    MyClanWarPanel* war = ClanWarScreen();
    if (war && war->Object().ActiveInHierarchy()) war->SetWarTimerTextInUI(time);
    MyClanMemberPanel* mine = MyClanScreen();
    if (mine && mine->Object().ActiveInHierarchy()) mine->SetWarTimerTextInUI(time);
}

}  // namespace clans
