#pragma once
// Durations and calendar dates in ticks of 100 ns, the form the game saves them in.
//
// Nothing here reads a clock or a time zone: the device owns both, so the current time and the
// local UTC offset are always handed in. That keeps a test's calendar virtual and repeatable.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A signed length of time in ticks of 100 ns. Arithmetic that would leave the int64 range throws
/// std::overflow_error rather than wrapping, since a wrapped timer silently ends a round.
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    /// Throws std::overflow_error when the total does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    /// The From* factories round to the nearest tick and throw std::out_of_range for NaN or a
    /// value beyond the range.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    constexpr int64_t Ticks() const { return ticks_; }
    /// Whole days; the components below share the sign of the span and truncate toward zero.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }      ///< -23..23
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }  ///< -59..59
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }  ///< -59..59
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    /// The absolute length; throws std::overflow_error for MinValue.
    TimeSpan Duration() const;

    TimeSpan operator+(TimeSpan o) const;
    TimeSpan operator-(TimeSpan o) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// `[-][d.]hh:mm:ss[.fffffff]`: days only when non-zero, the fraction only when non-zero and
    /// then always seven digits ("1.02:03:04", "-00:00:01.5000000").
    std::string ToString() const;
    /// Reads the text of ToString back; the fraction may have one to seven digits and blanks around
    /// the text are ignored. Hours must be 0..23, minutes and seconds 0..59.
    static std::optional<TimeSpan> Parse(std::string_view text);

private:
    int64_t ticks_ = 0;
};

/// Whether a date is in UTC, local time, or neither; the values are stored in saves.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A calendar date and time of day in ticks since 0001-01-01 00:00 of the proleptic Gregorian
/// calendar, up to 9999-12-31 23:59:59.9999999, with a kind. The default value, MinValue, stands
/// for "no date" throughout the game. Anything that would leave the range throws std::out_of_range.
/// Equality and order look at the ticks only, not the kind.
struct DateTime {
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  ///< 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    /// Throws std::out_of_range for ticks outside 0..MaxTicks.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Throws std::out_of_range for a date or time that does not exist (2023-02-29, 24:00:00).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    /// The device's clock, in UTC and in local time. Defined by the core, which owns the clock.
    static DateTime UtcNow();
    static DateTime Now();

    static bool IsLeapYear(int year);
    /// 28..31; throws std::out_of_range for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    /// True for MinValue, the game's "no date".
    constexpr bool IsEmpty() const { return ticks_ == 0; }

    int Year() const;   ///< 1..9999
    int Month() const;  ///< 1..12
    int Day() const;    ///< 1..31
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;  ///< 1..366
    /// Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime AddTicks(int64_t ticks) const;
    /// The fractional adders round to the nearest tick.
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    /// Keeps the time of day; a day past the end of the new month becomes its last day
    /// (2024-01-31 plus one month is 2024-02-29).
    DateTime AddMonths(int months) const;
    /// As AddMonths: 2024-02-29 plus one year is 2025-02-28.
    DateTime AddYears(int years) const;

    TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    /// A Utc value as is; Local and Unspecified are taken as local time and moved back by the
    /// offset. The result is clamped to the range, as a date near the ends has no other answer.
    DateTime ToUniversalTime(TimeSpan utcOffset) const;
    /// A Local value as is; Utc and Unspecified are taken as UTC and moved on by the offset.
    DateTime ToLocalTime(TimeSpan utcOffset) const;

    /// Packed form for saves: the kind in bits 62-63 over the ticks. A Local value stores its UTC
    /// ticks (local minus utcOffset) instead, so it reads as the same instant in another zone; its
    /// top bit is set and the value is negative.
    int64_t ToBinary(TimeSpan utcOffset) const;
    /// Undoes ToBinary; a Local value comes back in the zone of utcOffset, clamped to the range.
    /// Throws std::out_of_range for a Utc or Unspecified value whose ticks are out of range.
    static DateTime FromBinary(int64_t data, TimeSpan utcOffset);

    /// "2026-12-28 19:44:37", with ".fffffff" only when there are sub-second ticks. The kind is
    /// not written.
    std::string ToString() const;
    /// Reads "yyyy-MM-dd HH:mm:ss[.f..]" (one to seven fraction digits), the same with 'T' between
    /// date and time, or a date alone; a trailing 'Z' gives a Utc value, otherwise Unspecified.
    /// Blanks around the text are ignored.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
