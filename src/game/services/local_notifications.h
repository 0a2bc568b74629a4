#pragma once
// Reminders the phone shows at a set time with no server: come-back reminders, the player's own
// reminder, and notices when a free crate, the daily gift, a rent expiry or an upgrade is due.
// LNBase is what callers use; AndroidLocalNotification builds the texts and hands them on.

#include <string>

#include "engine/core/datetime.h"
#include "engine/math/vector.h"

namespace services {

/// The notification ids; scheduling an id again replaces the pending one.
enum class TypedNotification : int {
    NonPlaying48Hours = 2,
    NonPlaying72Hours = 3,
    NonPlaying96Hours = 4,
    NonPlaying240Hours = 5,
    NonPlaying480Hours = 6,
    CrateUnlock = 7,
    DailyBonus = 8,
    ClanTimeUpBefore15Minutes = 9,
    ClanTimeUpBefore5Minutes = 10,
    WeaponRent = 11,
    NonPlaying24Hours = 12,
    RemindMe = 13,
    WeaponUpgrade = 100,  ///< plus the weapon's catalogue id
};

/// The small icon of a notice.
enum class NotificationIcon { Bell, Clock, Star };

/// Builds the notices and hands them to the phone's notification service.
class AndroidLocalNotification {
public:
    AndroidLocalNotification() = delete;

    static void ScheduleNonPlayingNotification();
    static void ScheduleRemindMeToPlayNotification(engine::TimeSpan delay);
    static void ScheduleWeaponUpdgradeNotification(engine::TimeSpan delay, const std::string& gunName);
    static void ScheduleWeaponRentNotification(engine::TimeSpan delay, const std::string& weaponName);
    static void ScheduleCrateUnlockNotification(engine::TimeSpan delay);
    static void ScheduleDailyBonus();
    /// Accepted and does nothing.
    static void ScheduleClanTimerNotification(engine::TimeSpan delay15Minutes, engine::TimeSpan delay5Minutes);
    static void CancelNotification(TypedNotification id);
    static void CancelNotification(TypedNotification id, const std::string& gunName);
    static void CancelAllNotifications();

private:
    /// One notice: id, delay, translated title and text, icon, accent colour, the sound "sound".
    static void SendNotification(int id, engine::TimeSpan delay, const std::string& title, const std::string& text,
                                 engine::Color accent, NotificationIcon icon);
};

/// The facade every caller uses; forwards to AndroidLocalNotification.
class LNBase {
public:
    LNBase() = delete;

    static void ScheduleNonPlayingNotification();
    static void SetRemindMeForPlayNotification(engine::TimeSpan delay);
    static void ScheduleWeaponUpdgradeNotification(engine::TimeSpan delay, const std::string& gunName);
    static void ScheduleWeaponRentNotification(engine::TimeSpan delay, const std::string& weaponName);
    static void ScheduleCrateUnlockNotification(engine::TimeSpan delay);
    static void ScheduleDailyBonus();
    static void ScheduleClanTimerNotification(engine::TimeSpan delay15Minutes, engine::TimeSpan delay5Minutes);
    static void CancelNotification(TypedNotification id);
    static void CancelNotification(TypedNotification id, const std::string& gunName);
};

}  // namespace services
