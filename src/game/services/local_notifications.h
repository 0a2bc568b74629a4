#pragma once
// Reminders the phone shows at a set time with no server: come-back reminders, the player's own
// reminder, and notices when a free crate, the daily gift, a rent expiry or an upgrade is due.
// LNBase is what callers use; AndroidLocalNotification builds the texts and hands them on.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class Text;
}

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

/// One notice waiting to be shown.
struct PendingNotice {
    int id = 0;
    std::int64_t dueUtcTicks = 0;  ///< when it is shown, UTC
    std::string title;
    std::string text;
    NotificationIcon icon = NotificationIcon::Bell;
    engine::Color accent{1, 0, 0, 1};
    std::string sound = "sound";
};

/// The device's notice service: pending notices are kept in the profile's preferences, so they
/// outlive the process, and are handed out once due. One notice per id: a new one replaces it.
class NoticeService {
public:
    NoticeService() = delete;

    /// The preference that holds the pending notices.
    static constexpr const char* kPrefsKey = "LocalNotifications";

    /// Every pending notice, soonest first.
    static std::vector<PendingNotice> Pending();
    static void Schedule(const PendingNotice& notice);
    static void Cancel(int id);
    static void CancelAll();
    /// Removes and returns the notices whose time has come, soonest first.
    static std::vector<PendingNotice> TakeDue();

private:
    static void Store(const std::vector<PendingNotice>& notices);
};

/// Shows due notices in the game, one at a time, as a banner over every screen.
class LocalNoticeBanner : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> banner;  ///< shown while a notice is on screen
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> bodyText;
    float checkInterval = 1;  ///< seconds between looks at the service
    float showSeconds = 5;    ///< how long one notice stays

    void Start() override;
    void Update() override;
    /// Takes the banner away at once (its close button).
    void Dismiss();
    /// The notice on screen, or null.
    const PendingNotice* Showing() const { return showing_ ? &current_ : nullptr; }

private:
    void ShowNext();

    std::deque<PendingNotice> queue_;
    PendingNotice current_;
    bool showing_ = false;
    float untilCheck_ = 0;
    float untilHide_ = 0;
};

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
