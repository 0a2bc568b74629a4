/*
 * Does the calendar arithmetic and the text and binary conversions for dates and spans, both held
 * as a count of 100 ns ticks. Building a date turns its fields into ticks through DateToTicks and
 * TimeToTicks; reading a calendar field goes back through DaysToCivil. Additions to a date go
 * through AddTicks, or through AddMonths for months and years, and end in the range-checking
 * constructor. Span arithmetic throws on overflow, while the two Parse methods share Reader and
 * answer malformed text with an empty result. No time zone is looked up: the caller passes the UTC
 * offset in.
 */
#include "engine/core/datetime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <fmt/format.h>

namespace engine {

namespace {

// Each cycle is a multiple of the shorter one, give or take a leap day: 4 x 365 + 1 = 1461, 25 x
// 1461 - 1 = 36524, 4 x 36524 + 1 = 146097. DaysToCivil depends on these exact lengths.
constexpr int DaysPer400Years = 146'097;
constexpr int DaysPer100Years = 36'524;
constexpr int DaysPer4Years = 1'461;
constexpr int DaysPerYear = 365;
constexpr int FractionDigits = 7;  ///< a tick is 10^-7 s

// Layout of the binary form: the low 62 bits hold ticks and the top two the kind, with bit 63
// alone enough to mark a local value.
constexpr uint64_t LocalMask = 0x8000'0000'0000'0000ull;
constexpr int64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFll;
/// Local values wrap their UTC ticks into 0..TicksCeiling, since a local date just after year 1
/// may be before it in UTC.
constexpr int64_t TicksCeiling = 0x4000'0000'0000'0000ll;
constexpr int KindShift = 62;

// Entry m - 1 is the number of days before month m, so a month's length is the difference of two
// neighbours: February in a leap year is 60 - 31 = 29.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

const int* DaysToMonth(int year) { return DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365; }

int64_t DateToTicks(int year, int month, int day) {
    // The month has to pass before it indexes the table; the day needs the table, so it is checked
    // separately below.
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        throw std::out_of_range(fmt::format("no such date: {}-{}-{}", year, month, day));
    const int* table = DaysToMonth(year);
    if (day < 1 || day > table[month] - table[month - 1])
        throw std::out_of_range(fmt::format("no such date: {}-{}-{}", year, month, day));
    int64_t y = year - 1;
    // Whole years before this one with their leap days, then the days before the date within its
    // year. 2000-03-01 gives 729635 + 499 - 19 + 4 + 60 = 730179, and 0001-01-01 gives 0.
    int64_t days = y * DaysPerYear + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
    return days * TimeSpan::TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    // Neither 24:00:00 nor a leap second (:60) is accepted.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range(fmt::format("no such time: {}:{}:{}.{}", hour, minute, second, millisecond));
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

struct Civil {
    int year, month, day, dayOfYear;  ///< dayOfYear is 0-based
};

/// Splits a day count since 0001-01-01 into the 400-, 100-, 4- and 1-year cycles of the calendar.
Civil DaysToCivil(int64_t days) {
    // The day count must not be negative; DateTime ensures that by keeping its ticks at 0 or
    // above. Year 9999 ends near day 3.65 million, well within int.
    int n = static_cast<int>(days);
    int y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int y100 = n / DaysPer100Years;
    // Day 146096 is 0400-12-31: 146096 / 36524 gives 4, which would name a fifth century of the
    // cycle. Held at 3, it leaves 36524 days, then y4 = 24 and 1460 days, where y1 is held at 3 in
    // the same way. The result is year 300 + 96 + 3 + 1 = 400 with 365 days left, December 31.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * DaysPer100Years;
    int y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int y1 = n / DaysPerYear;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * DaysPerYear;
    Civil c{};
    c.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    c.dayOfYear = n;
    const int* table = DaysToMonth(c.year);
    int m = 1;
    while (n >= table[m]) ++m;
    c.month = m;
    c.day = n - table[m - 1] + 1;
    return c;
}

int64_t RoundedTicks(double value, int64_t ticksPerUnit) {
    // Halves round away from zero. The range test below is negated so that NaN, which fails both
    // comparisons, throws too.
    double t = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exact in double; anything at or past it does not fit.
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0))
        throw std::out_of_range(fmt::format("time span out of range: {} x {} ticks", value, ticksPerUnit));
    return static_cast<int64_t>(t);
}

int64_t CheckedAdd(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) throw std::overflow_error("time span out of range");
    return r;
}

int64_t CheckedMul(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw std::overflow_error("time span out of range");
    return r;
}

// Serves the UTC and local conversions: a date that an offset would push past either end of the
// range stays at that end instead of throwing.
int64_t ClampTicks(int64_t ticks) { return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks); }

/// A forward-only reader over the fixed-width numbers of the date and span texts.
class Reader {
public:
    // Blanks are trimmed at the two ends only; one inside the text stays and has to be matched by
    // the caller. The reader views the caller's characters, so they must outlive it.
    explicit Reader(std::string_view text) : text_(text) {
        while (!text_.empty() && IsBlank(text_.front())) text_.remove_prefix(1);
        while (!text_.empty() && IsBlank(text_.back())) text_.remove_suffix(1);
    }

    bool AtEnd() const { return text_.empty(); }
    bool Peek(char c) const { return !text_.empty() && text_.front() == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        text_.remove_prefix(1);
        return true;
    }
    /// Reads minDigits..maxDigits decimal digits; false when there are fewer than minDigits.
    bool Number(int minDigits, int maxDigits, int64_t& value, int* digits = nullptr) {
        value = 0;
        int n = 0;
        // Stops at maxDigits, leaving the rest of a longer run for the caller's next check to
        // refuse. Digits taken before a failure stay consumed, so callers give up rather than try
        // another form.
        while (n < maxDigits && !text_.empty() && text_.front() >= '0' && text_.front() <= '9') {
            value = value * 10 + (text_.front() - '0');
            text_.remove_prefix(1);
            ++n;
        }
        if (digits) *digits = n;
        return n >= minDigits;
    }
    /// A fraction of a second of one to seven digits, in ticks.
    bool Fraction(int64_t& ticks) {
        int digits = 0;
        if (!Number(1, FractionDigits, ticks, &digits)) return false;
        // Fills in the digits not written: .5 reads as 5 and is multiplied by ten six times to
        // 5000000 ticks, while .0000005 stays at 5.
        for (int i = digits; i < FractionDigits; ++i) ticks *= 10;
        return true;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

    std::string_view text_;
};

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// Each partial sum is checked, not just the total, so a huge day count throws even if negative
// hours would bring the total back into range.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    int64_t t = CheckedMul(days, TicksPerDay);
    t = CheckedAdd(t, CheckedMul(hours, TicksPerHour));
    t = CheckedAdd(t, CheckedMul(minutes, TicksPerMinute));
    t = CheckedAdd(t, CheckedMul(seconds, TicksPerSecond));
    ticks_ = CheckedAdd(t, CheckedMul(milliseconds, TicksPerMillisecond));
}

TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(RoundedTicks(days, TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(RoundedTicks(hours, TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan(RoundedTicks(minutes, TicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(RoundedTicks(seconds, TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return TimeSpan(RoundedTicks(ms, TicksPerMillisecond)); }

// The smallest span has no positive counterpart in int64, so it throws here through the unary
// minus.
TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator+(TimeSpan o) const { return TimeSpan(CheckedAdd(ticks_, o.ticks_)); }

TimeSpan TimeSpan::operator-(TimeSpan o) const {
    int64_t r;
    if (__builtin_sub_overflow(ticks_, o.ticks_, &r)) throw std::overflow_error("time span out of range");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-() const {
    if (ticks_ == INT64_MIN) throw std::overflow_error("time span out of range");
    return TimeSpan(-ticks_);
}

std::string TimeSpan::ToString() const {
    // The magnitude of MinValue does not fit in int64.
    uint64_t t = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    uint64_t days = t / TicksPerDay;
    uint64_t fraction = t % TicksPerSecond;
    // One sign stands for the whole text, and the parts after it are magnitudes: minus 36 hours
    // prints as -1.12:00:00.
    std::string out = ticks_ < 0 ? "-" : "";
    if (days != 0) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", t / TicksPerHour % 24, t / TicksPerMinute % 60, t / TicksPerSecond % 60);
    if (fraction != 0) out += fmt::format(".{:07}", fraction);
    return out;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    Reader r(text);
    bool negative = r.Take('-');
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    int digits = 0;
    // The first number is the day count when a '.' follows it, else the hours.
    if (!r.Number(1, 8, hours, &digits)) return std::nullopt;
    // In 1.02:03:04 the number already read, 1, turns out to be the days, and 02 is then read as
    // the hours. Without a day part, hours of three or more digits are refused.
    if (r.Take('.')) {
        days = hours;
        if (!r.Number(1, 2, hours)) return std::nullopt;
    } else if (digits > 2) {
        return std::nullopt;
    }
    if (!r.Take(':') || !r.Number(2, 2, minutes) || !r.Take(':') || !r.Number(2, 2, seconds)) return std::nullopt;
    if (r.Take('.') && !r.Fraction(fraction)) return std::nullopt;
    if (!r.AtEnd() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    // Eight digits of days can pass the int64 range, so the sum is taken as a magnitude.
    uint64_t t =
        static_cast<uint64_t>(days) * TicksPerDay +
        static_cast<uint64_t>(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond + fraction);
    constexpr uint64_t MaxMagnitude = uint64_t{1} << 63;  // of MinValue
    if (t > MaxMagnitude - (negative ? 0 : 1)) return std::nullopt;
    // Negating in unsigned arithmetic lets a magnitude of 2^63 become the smallest span without
    // signed overflow.
    return TimeSpan(negative ? static_cast<int64_t>(0 - t) : static_cast<int64_t>(t));
}

// Keeps ticks_ within 0..MaxTicks, which the calendar split, the overflow-free test in AddTicks
// and the bit layout of ToBinary build on.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range(fmt::format("date ticks out of range: {}", ticks));
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind) {}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        throw std::out_of_range(fmt::format("no such month: {}-{}", year, month));
    const int* table = DaysToMonth(year);
    return table[month] - table[month - 1];
}

// These four getters each redo the whole calendar split; code that needs several fields can call
// DaysToCivil once, as ToString does.
int DateTime::Year() const { return DaysToCivil(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return DaysToCivil(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return DaysToCivil(ticks_ / TimeSpan::TicksPerDay).day; }
int DateTime::DayOfYear() const { return DaysToCivil(ticks_ / TimeSpan::TicksPerDay).dayOfYear + 1; }

// Day 0 maps to 1 and day 6 to 0, so the enum has to count from Sunday as 0.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the room left on each side instead of adding first, so an extreme tick
    // count cannot overflow before it is refused.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_)
        throw std::out_of_range(fmt::format("date out of range: {} + {} ticks", ToString(), ticks));
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double ms) const {
    return AddTicks(RoundedTicks(ms, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(RoundedTicks(seconds, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(RoundedTicks(minutes, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double hours) const { return AddTicks(RoundedTicks(hours, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double days) const { return AddTicks(RoundedTicks(days, TimeSpan::TicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
    // No valid date can move by more than 119,987 months, so this bound refuses nothing useful
    // while it keeps the sum below within int.
    if (months < -120'000 || months > 120'000)
        throw std::out_of_range(fmt::format("date out of range: {} + {} months", ToString(), months));
    Civil c = DaysToCivil(ticks_ / TimeSpan::TicksPerDay);
    // 2024-01-31 plus one month: 24288 + 0 + 1 = 24289, which splits into year 2024 and month 2,
    // and the day drops from 31 to 29. The time of day is carried over.
    int index = c.year * 12 + (c.month - 1) + months;  // months since year 0
    int year = index / 12;
    int month = index % 12 + 1;
    if (year < 1 || year > 9999)
        throw std::out_of_range(fmt::format("date out of range: {} + {} months", ToString(), months));
    int day = std::min(c.day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10'000 || years > 10'000)
        throw std::out_of_range(fmt::format("date out of range: {} + {} years", ToString(), years));
    // Going through months gives February 29 the same treatment: a year later it becomes February
    // 28.
    return AddMonths(years * 12);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // This value cannot be negated in int64, so it is refused before the sign is flipped.
    if (span.Ticks() == INT64_MIN) throw std::out_of_range("date out of range");
    return AddTicks(-span.Ticks());
}

// An Unspecified date is taken as local here but as UTC in ToLocalTime, so either call shifts it.
// A date already of the wanted kind comes back unchanged.
DateTime DateTime::ToUniversalTime(TimeSpan utcOffset) const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ClampTicks(ticks_ - utcOffset.Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime(TimeSpan utcOffset) const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ClampTicks(ticks_ + utcOffset.Ticks()), DateTimeKind::Local);
}

// A local date is stored as its UTC instant, so reading it under another offset keeps the instant
// and moves the clock: 12:00 saved at +2 h reads as 15:00 at +5 h. Other kinds store their ticks
// as they are and ignore the offset.
int64_t DateTime::ToBinary(TimeSpan utcOffset) const {
    if (kind_ != DateTimeKind::Local)
        return static_cast<int64_t>(static_cast<uint64_t>(kind_) << KindShift | static_cast<uint64_t>(ticks_));
    int64_t utc = ticks_ - utcOffset.Ticks();
    // Local 0001-01-01 00:00 at +2 h is 2 hours below zero in UTC. Adding the ceiling keeps the
    // sign out of the kind bits, and FromBinary subtracts it again to land on 0.
    if (utc < 0) utc += TicksCeiling;
    return static_cast<int64_t>(LocalMask | static_cast<uint64_t>(utc));
}

DateTime DateTime::FromBinary(int64_t data, TimeSpan utcOffset) {
    if (static_cast<uint64_t>(data) & LocalMask) {
        int64_t utc = data & TicksMask;
        // A UTC instant before year 1 was wrapped up near the ceiling; no real offset exceeds a day.
        if (utc > TicksCeiling - TimeSpan::TicksPerDay) utc -= TicksCeiling;
        return DateTime(ClampTicks(utc + utcOffset.Ticks()), DateTimeKind::Local);
    }
    // Bit 63 is clear on this path, so the shift yields 0 or 1. Ticks beyond MaxTicks throw in the
    // constructor, whereas the local path clamps them.
    auto kind = static_cast<DateTimeKind>(static_cast<uint64_t>(data) >> KindShift);
    return DateTime(data & TicksMask, kind);
}

// The kind is not written, so a Utc date read back through Parse comes out Unspecified.
std::string DateTime::ToString() const {
    Civil c = DaysToCivil(ticks_ / TimeSpan::TicksPerDay);
    std::string out =
        fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, Hour(), Minute(), Second());
    if (int64_t fraction = ticks_ % TimeSpan::TicksPerSecond; fraction != 0) out += fmt::format(".{:07}", fraction);
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Reader r(text);
    int64_t year, month, day, hour = 0, minute = 0, second = 0, fraction = 0;
    // Widths are fixed, so 2024-1-5 is refused. The time may be left out, which means midnight.
    if (!r.Number(4, 4, year) || !r.Take('-') || !r.Number(2, 2, month) || !r.Take('-') || !r.Number(2, 2, day))
        return std::nullopt;
    if (r.Take(' ') || r.Take('T')) {
        if (!r.Number(2, 2, hour) || !r.Take(':') || !r.Number(2, 2, minute) || !r.Take(':') || !r.Number(2, 2, second))
            return std::nullopt;
        if (r.Take('.') && !r.Fraction(fraction)) return std::nullopt;
    }
    // The Z is looked for after the optional time, so it may also follow a bare date.
    DateTimeKind kind = r.Take('Z') ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    if (!r.AtEnd()) return std::nullopt;
    // The reader checks digits, not ranges; a date such as 2023-02-29 is caught by the
    // constructor, and its exception becomes an empty result. The fraction is added afterwards
    // because this constructor takes whole seconds.
    try {
        DateTime date(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), static_cast<int>(hour),
                      static_cast<int>(minute), static_cast<int>(second), kind);
        return DateTime(date.ticks_ + fraction, kind);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace engine
