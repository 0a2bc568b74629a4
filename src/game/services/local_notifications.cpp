/*
 * Keeps reminders as a JSON list in one preference and shows those that have come due in a banner
 * inside the game. A request passes from LNBase to AndroidLocalNotification, which makes the texts
 * and the id, and on to NoticeService, which stores it. Each change reads the stored list, edits
 * it and writes it back, so the preference is the only shared state between scheduling and
 * showing. LocalNoticeBanner polls for due notices, takes them out of the store and queues them
 * for display.
 */
#include "game/services/local_notifications.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/storage/preferences.h"
#include "engine/text/localization.h"
#include "engine/ui/text.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/weapon_upgrade_data.h"

namespace services {

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kLightBlue{0, 0.6f, 1, 1};

// The term is looked up when the notice is scheduled, so a stored notice keeps its wording even if
// the language changes before it is shown.
std::string Term(std::string_view term) { return engine::Device::Current().Texts().Get(term); }

std::int64_t NowTicks() { return engine::Device::Current().Time().UtcTicks(); }

/// The catalogue id of a weapon, or -1 when the catalogue does not know it.
int WeaponIdOf(const std::string& gunName) {
    auto* data = foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(gunName);
    // An entry with id 255 counts as unknown, just like a missing one, so callers need only test
    // for a negative result.
    if (!data || data->weaponId == 255) return -1;
    return data->weaponId;
}

engine::Json ToJson(const PendingNotice& n) {
    auto o = engine::Json::MakeObject();
    o["id"] = n.id;
    o["due"] = std::to_string(n.dueUtcTicks);  // ticks do not fit a JSON number exactly
    o["title"] = n.title;
    o["text"] = n.text;
    o["icon"] = static_cast<int>(n.icon);
    auto colour = engine::Json::MakeArray();
    for (float c : {n.accent.r, n.accent.g, n.accent.b, n.accent.a}) colour.Push(c);
    o["accent"] = std::move(colour);
    o["sound"] = n.sound;
    return o;
}

std::optional<PendingNotice> FromJson(const engine::Json& o) {
    try {
        PendingNotice n;
        n.id = static_cast<int>(o.Find("id")->AsNumber());
        // A due value that is not a number makes stoll throw; the catch below then drops this one
        // entry and the rest of the list is still read.
        n.dueUtcTicks = std::stoll(o.Find("due")->AsString());
        n.title = o.Find("title")->AsString();
        n.text = o.Find("text")->AsString();
        // The clamp keeps a stored number within the three icons: 7 becomes 2, which is Star, and
        // -1 becomes 0, which is Bell.
        n.icon = static_cast<NotificationIcon>(std::clamp(static_cast<int>(o.Find("icon")->AsNumber()), 0, 2));
        auto& c = o.Find("accent")->Items();
        // With any other number of components the notice keeps the default accent of
        // PendingNotice.
        if (c.size() == 4)
            n.accent = {static_cast<float>(c[0].AsNumber()), static_cast<float>(c[1].AsNumber()),
                        static_cast<float>(c[2].AsNumber()), static_cast<float>(c[3].AsNumber())};
        n.sound = o.Find("sound")->AsString();
        return n;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// --- the device's notice service ----------------------------------------------------------------

std::vector<PendingNotice> NoticeService::Pending() {
    std::vector<PendingNotice> out;
    auto text = engine::Device::Current().Prefs().GetString(kPrefsKey);
    if (text.empty()) return out;
    try {
        auto list = engine::Json::Parse(text);
        for (auto& item : list.Items())
            if (auto n = FromJson(item)) out.push_back(std::move(*n));
    } catch (const std::exception& e) {
        // A list that cannot be parsed counts as empty, so the next Schedule writes a new list in
        // its place.
        foundation::DebugHelper::LogWarning(std::string("The pending notices could not be read: ") + e.what());
    }
    // The sort is stable, so notices due at the same tick stay in the order they were stored.
    // TakeDue relies on this sorting and does not sort again.
    std::stable_sort(out.begin(), out.end(),
                     [](const PendingNotice& a, const PendingNotice& b) { return a.dueUtcTicks < b.dueUtcTicks; });
    return out;
}

void NoticeService::Store(const std::vector<PendingNotice>& notices) {
    auto list = engine::Json::MakeArray();
    for (auto& n : notices) list.Push(ToJson(n));
    engine::Device::Current().Prefs().SetString(kPrefsKey, list.Dump());
}

void NoticeService::Schedule(const PendingNotice& notice) {
    auto all = Pending();
    // Removing the same id first keeps one notice per id. Scheduling the daily bonus, id 8, twice
    // leaves only the second with its later time.
    std::erase_if(all, [&](const PendingNotice& n) { return n.id == notice.id; });
    all.push_back(notice);
    Store(all);
}

void NoticeService::Cancel(int id) {
    auto all = Pending();
    auto before = all.size();
    std::erase_if(all, [&](const PendingNotice& n) { return n.id == id; });
    // The list is written back only if something was removed, so cancelling an id that is not
    // pending costs no preference write.
    if (all.size() != before) Store(all);
}

void NoticeService::CancelAll() {
    if (!Pending().empty()) Store({});
}

std::vector<PendingNotice> NoticeService::TakeDue() {
    auto all = Pending();
    auto now = NowTicks();
    std::vector<PendingNotice> due, rest;
    // A notice due exactly now counts as due. Both lists are filled in the order Pending gave, so
    // each stays soonest first.
    for (auto& n : all) (n.dueUtcTicks <= now ? due : rest).push_back(std::move(n));
    // The remainder is stored before the due notices are returned, so a second call cannot hand
    // them out again; from here on the caller holds the only copy.
    if (!due.empty()) Store(rest);
    return due;
}

// --- the in-game banner ---------------------------------------------------------------------------

void LocalNoticeBanner::Start() {
    if (banner) banner->SetActive(false);
    // Zero makes the first Update look at the store at once, so notices that came due while the
    // game was closed do not wait a full interval.
    untilCheck_ = 0;
}

void LocalNoticeBanner::Update() {
    // Unscaled time keeps the banner running when the game's time scale is zero, as
    // MyFB::OnHideGame sets it.
    float dt = engine::Time::UnscaledDelta();
    if (showing_) {
        untilHide_ -= dt;
        if (untilHide_ <= 0) Dismiss();
    }
    // The countdown runs on while a notice is on screen, so newly due notices join the queue
    // behind it.
    untilCheck_ -= dt;
    if (untilCheck_ <= 0) {
        untilCheck_ = checkInterval;
        for (auto& n : NoticeService::TakeDue()) queue_.push_back(std::move(n));
    }
    // This comes last in the frame, so when a notice has just expired above, the next one takes
    // its place without a gap.
    if (!showing_ && !queue_.empty()) ShowNext();
}

void LocalNoticeBanner::ShowNext() {
    // The queue must not be empty here; Update checks that before calling. The notice is moved
    // into a member because Showing hands out a pointer to it.
    current_ = std::move(queue_.front());
    queue_.pop_front();
    showing_ = true;
    untilHide_ = showSeconds;
    if (titleText) titleText->text = current_.title;
    if (bodyText) bodyText->text = current_.text;
    if (banner) banner->SetActive(true);
}

void LocalNoticeBanner::Dismiss() {
    // The queue is left alone: closing one notice lets the next Update show the one waiting behind
    // it.
    showing_ = false;
    if (banner) banner->SetActive(false);
}

// --- building the notices -------------------------------------------------------------------------

void AndroidLocalNotification::ScheduleNonPlayingNotification() {
    // The hours count from this call and each reminder has its own id. Called on a Monday at noon,
    // the first falls due on Tuesday at noon and the last 20 days after the call; calling again
    // moves the whole series forward.
    static constexpr std::array<std::pair<TypedNotification, int>, 6> kReminders{{
        {TypedNotification::NonPlaying24Hours, 24},
        {TypedNotification::NonPlaying48Hours, 48},
        {TypedNotification::NonPlaying72Hours, 72},
        {TypedNotification::NonPlaying96Hours, 96},
        {TypedNotification::NonPlaying240Hours, 240},
        {TypedNotification::NonPlaying480Hours, 480},
    }};
    for (auto& [id, hours] : kReminders) CancelNotification(id);
    for (auto& [id, hours] : kReminders)
        SendNotification(static_cast<int>(id), engine::TimeSpan(hours, 0, 0), Term("localN1"), Term("Claim Bonus"),
                         kLightBlue, NotificationIcon::Clock);
}

// There is one id for this reminder, so a new delay replaces the earlier one.
void AndroidLocalNotification::ScheduleRemindMeToPlayNotification(engine::TimeSpan delay) {
    CancelNotification(TypedNotification::RemindMe);
    SendNotification(static_cast<int>(TypedNotification::RemindMe), delay, Term("localN2"), Term("localN3"), kRed,
                     NotificationIcon::Clock);
}

void AndroidLocalNotification::ScheduleWeaponUpdgradeNotification(engine::TimeSpan delay, const std::string& gunName) {
    int weaponId = WeaponIdOf(gunName);
    if (weaponId < 0) {
        foundation::DebugHelper::LogWarning("No upgrade notice for an unknown weapon: " + gunName);
        return;
    }
    // The weapon's catalogue id is added to the base of 100, so weapon 7 gets notice 107 and
    // several upgrades can be pending together. The other ids end at 13 and cannot collide with
    // these. CancelNotification with a gun name must compute the same sum.
    SendNotification(static_cast<int>(TypedNotification::WeaponUpgrade) + weaponId, delay,
                     gunName + " " + Term("Upgraded"), Term("localN4"), kRed, NotificationIcon::Star);
}

void AndroidLocalNotification::ScheduleWeaponRentNotification(engine::TimeSpan delay, const std::string& weaponName) {
    // The id is used without a weapon id added, so one rent notice is pending at a time.
    SendNotification(static_cast<int>(TypedNotification::WeaponRent), delay,
                     weaponName + " " + Term("Rent Period Expired"), Term("Rent again..!"), kRed,
                     NotificationIcon::Star);
}

void AndroidLocalNotification::ScheduleCrateUnlockNotification(engine::TimeSpan delay) {
    SendNotification(static_cast<int>(TypedNotification::CrateUnlock), delay, Term("localN5"),
                     Term("Claim Your Free Gifts..!"), kBlue, NotificationIcon::Bell);
}

void AndroidLocalNotification::ScheduleDailyBonus() {
    SendNotification(static_cast<int>(TypedNotification::DailyBonus), engine::TimeSpan(24, 0, 0), Term("localN6"),
                     Term("Free Gifts Available..!"), kBlue, NotificationIcon::Bell);
}

void AndroidLocalNotification::ScheduleClanTimerNotification(engine::TimeSpan, engine::TimeSpan) {}

// This matches the exact id only. For WeaponUpgrade that is 100 itself, so a particular weapon's
// notice needs the overload that takes the gun name.
void AndroidLocalNotification::CancelNotification(TypedNotification id) { NoticeService::Cancel(static_cast<int>(id)); }

void AndroidLocalNotification::CancelNotification(TypedNotification id, const std::string& gunName) {
    int weaponId = WeaponIdOf(gunName);
    // No notice was scheduled for an unknown weapon, so there is nothing to cancel.
    if (weaponId < 0) return;
    NoticeService::Cancel(static_cast<int>(id) + weaponId);
}

void AndroidLocalNotification::CancelAllNotifications() { NoticeService::CancelAll(); }

void AndroidLocalNotification::SendNotification(int id, engine::TimeSpan delay, const std::string& title,
                                                const std::string& text, engine::Color accent, NotificationIcon icon) {
    PendingNotice n;
    n.id = id;
    // The delay becomes an absolute UTC time, which stays valid across restarts. A delay of zero
    // is due at the banner's next look.
    n.dueUtcTicks = NowTicks() + delay.Ticks();
    n.title = title;
    n.text = text;
    n.accent = accent;
    n.icon = icon;
    NoticeService::Schedule(n);
}

// --- the facade -------------------------------------------------------------------------------------

void LNBase::ScheduleNonPlayingNotification() { AndroidLocalNotification::ScheduleNonPlayingNotification(); }

// The one forward here whose name differs from the method it calls.
void LNBase::SetRemindMeForPlayNotification(engine::TimeSpan delay) {
    AndroidLocalNotification::ScheduleRemindMeToPlayNotification(delay);
}

void LNBase::ScheduleWeaponUpdgradeNotification(engine::TimeSpan delay, const std::string& gunName) {
    AndroidLocalNotification::ScheduleWeaponUpdgradeNotification(delay, gunName);
}

void LNBase::ScheduleWeaponRentNotification(engine::TimeSpan delay, const std::string& weaponName) {
    AndroidLocalNotification::ScheduleWeaponRentNotification(delay, weaponName);
}

void LNBase::ScheduleCrateUnlockNotification(engine::TimeSpan delay) {
    AndroidLocalNotification::ScheduleCrateUnlockNotification(delay);
}

void LNBase::ScheduleDailyBonus() { AndroidLocalNotification::ScheduleDailyBonus(); }

// The method behind this has an empty body, so no notice is stored for either delay.
void LNBase::ScheduleClanTimerNotification(engine::TimeSpan delay15Minutes, engine::TimeSpan delay5Minutes) {
    AndroidLocalNotification::ScheduleClanTimerNotification(delay15Minutes, delay5Minutes);
}

void LNBase::CancelNotification(TypedNotification id) { AndroidLocalNotification::CancelNotification(id); }

void LNBase::CancelNotification(TypedNotification id, const std::string& gunName) {
    AndroidLocalNotification::CancelNotification(id, gunName);
}

}  // namespace services
