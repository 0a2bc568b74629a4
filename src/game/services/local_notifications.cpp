#include "game/services/local_notifications.h"

namespace services {

void AndroidLocalNotification::ScheduleNonPlayingNotification() {
    // TODO: issue 9 re-plans the six come-back reminders.
}

void AndroidLocalNotification::ScheduleRemindMeToPlayNotification(engine::TimeSpan delay) {
    // TODO: issue 9 replaces the player's own reminder.
}

void AndroidLocalNotification::ScheduleWeaponUpdgradeNotification(engine::TimeSpan delay, const std::string& gunName) {
    // TODO: issue 9 schedules the upgrade notice of the weapon.
}

void AndroidLocalNotification::ScheduleWeaponRentNotification(engine::TimeSpan delay, const std::string& weaponName) {
    // TODO: issue 9 schedules the rent notice.
}

void AndroidLocalNotification::ScheduleCrateUnlockNotification(engine::TimeSpan delay) {
    // TODO: issue 9 schedules the free-crate notice.
}

void AndroidLocalNotification::ScheduleDailyBonus() {
    // TODO: issue 9 schedules the daily-gift notice 24 h ahead.
}

void AndroidLocalNotification::ScheduleClanTimerNotification(engine::TimeSpan delay15Minutes,
                                                             engine::TimeSpan delay5Minutes) {
    // TODO: issue 9 accepts the clan-war reminders and schedules nothing.
}

void AndroidLocalNotification::CancelNotification(TypedNotification id) {
    // TODO: issue 9 cancels the id.
}

void AndroidLocalNotification::CancelNotification(TypedNotification id, const std::string& gunName) {
    // TODO: issue 9 cancels the id plus the weapon's id.
}

void AndroidLocalNotification::CancelAllNotifications() {
    // TODO: issue 9 cancels every notice of the game.
}

void AndroidLocalNotification::SendNotification(int id, engine::TimeSpan delay, const std::string& title,
                                                const std::string& text, engine::Color accent, NotificationIcon icon) {
    // TODO: issue 9 hands the notice to the phone's service.
}

void LNBase::ScheduleNonPlayingNotification() {
    // TODO: issue 9 forwards.
}

void LNBase::SetRemindMeForPlayNotification(engine::TimeSpan delay) {
    // TODO: issue 9 forwards to ScheduleRemindMeToPlayNotification.
}

void LNBase::ScheduleWeaponUpdgradeNotification(engine::TimeSpan delay, const std::string& gunName) {
    // TODO: issue 9 forwards.
}

void LNBase::ScheduleWeaponRentNotification(engine::TimeSpan delay, const std::string& weaponName) {
    // TODO: issue 9 forwards.
}

void LNBase::ScheduleCrateUnlockNotification(engine::TimeSpan delay) {
    // TODO: issue 9 forwards.
}

void LNBase::ScheduleDailyBonus() {
    // TODO: issue 9 forwards.
}

void LNBase::ScheduleClanTimerNotification(engine::TimeSpan delay15Minutes, engine::TimeSpan delay5Minutes) {
    // TODO: issue 9 forwards.
}

void LNBase::CancelNotification(TypedNotification id) {
    // TODO: issue 9 forwards.
}

void LNBase::CancelNotification(TypedNotification id, const std::string& gunName) {
    // TODO: issue 9 forwards.
}

}  // namespace services
