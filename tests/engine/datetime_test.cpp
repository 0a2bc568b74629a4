/*
 * Pins down TimeSpan and DateTime, both counted in ticks of 100 nanoseconds, with DateTime
 * starting from midnight on 1 January of year 1. Most tests are tables of cases that are run both
 * ways, from parts or text to ticks and back. Equality looks at ticks alone, so wherever the kind
 * matters it is checked separately. Zone offsets are passed in by hand, which keeps the results
 * independent of the machine's own time zone. Only the last test needs a device, for the current
 * time.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/datetime.h"

namespace datetime_test {

using namespace engine;

namespace {
// 730,119 days lie between the start of year 1 and that of 2000, and each has 864,000,000,000
// ticks.
constexpr int64_t TicksOf2000 = 630'822'816'000'000'000;
const TimeSpan Moscow = TimeSpan::FromHours(3);
const TimeSpan NewYork = TimeSpan::FromHours(-5);
}  // namespace

TEST(TimeSpan, ComponentsAndTotals) {
    TimeSpan s(1, 2, 3, 4, 567);
    // The parts are days, hours, minutes, seconds and milliseconds, with 10,000 ticks to a
    // millisecond. The LL makes the whole product 64-bit; the result, 937,845,670,000, would not
    // fit in 32 bits.
    EXPECT_EQ(s.Ticks(), ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 567) * 10'000);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 2);
    EXPECT_EQ(s.Minutes(), 3);
    EXPECT_EQ(s.Seconds(), 4);
    EXPECT_EQ(s.Milliseconds(), 567);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(2500).TotalSeconds(), 2.5);

    // Components of a negative span are negative, as a countdown past zero reads.
    TimeSpan n = -TimeSpan(0, 1, 30, 15);
    EXPECT_EQ(n.Hours(), -1);
    EXPECT_EQ(n.Minutes(), -30);
    EXPECT_EQ(n.Seconds(), -15);
    EXPECT_EQ(n.Duration(), TimeSpan(1, 30, 15));
}

TEST(TimeSpan, FromRoundsToNearestTick) {
    // 0.00000015 s is 1.5 ticks, which becomes 2; cutting off the fraction would give 1.
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000015).Ticks(), 2);
    EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan::FromHours(12));
    EXPECT_EQ(TimeSpan::FromSeconds(-1.5).Ticks(), -15'000'000);
}

TEST(TimeSpan, ArithmeticOverflowThrows) {
    EXPECT_EQ(TimeSpan(0, 0, 50) + TimeSpan(0, 0, 20), TimeSpan(0, 1, 10));
    EXPECT_LT(TimeSpan(0, 0, 1), TimeSpan(0, 0, 2));
    // With one argument the constructor takes ticks, so this goes exactly one tick past the end.
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
    // The lowest value is one tick further from zero than the highest, so it has no positive
    // counterpart.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
    // Two billion days are about 1.7e21 ticks, while 64 bits hold about 9.2e18. Whole-number parts
    // that are too large raise overflow_error, but a floating-point amount, as on the next line,
    // raises out_of_range.
    EXPECT_THROW(TimeSpan(2'000'000'000, 0, 0, 0), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::out_of_range);
}

TEST(TimeSpan, TextRoundTrips) {
    struct Case {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan(1, 2, 3, 4), "1.02:03:04"},
        {-TimeSpan::FromSeconds(1.5), "-00:00:01.5000000"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan(0, 23, 59, 59), "23:59:59"},
        {TimeSpan(400, 0, 0, 0), "400.00:00:00"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    // Each row is checked in both directions. The last row matters for parsing: its digits without
    // the minus sign are one tick too large, so the sign has to be taken into account before the
    // range is judged.
    for (auto& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        EXPECT_EQ(TimeSpan::Parse(c.text), c.span) << c.text;
    }
}

TEST(TimeSpan, ParseReadsShortFractionsAndRefusesJunk) {
    EXPECT_EQ(TimeSpan::Parse(" 0:00:01.5 "), TimeSpan::FromSeconds(1.5));
    // Digits after the point are a decimal fraction and not a count: .25 is 250 ms.
    EXPECT_EQ(TimeSpan::Parse("2.00:00:00.25"), TimeSpan(2, 0, 0, 0, 250));
    // Covers missing parts, hours, minutes or seconds past their limits, an empty or eight-digit
    // fraction, wrong digit counts, values outside the range and stray characters. Blanks around
    // the text are fine, but nothing else may follow it.
    for (const char* bad : {"", "1", "00:00", "24:00:00", "00:60:00", "00:00:60", "00:00:00.", "00:00:00.12345678",
                            "1.2.00:00:00", "123:00:00", "10675199.02:48:05.4775808", "99999999.23:59:59", "00:0:00",
                            "x00:00:00", "00:00:00 x", "--00:00:01"})
        EXPECT_FALSE(TimeSpan::Parse(bad).has_value()) << bad;
}

TEST(DateTime, TicksOfKnownDates) {
    struct Case {
        int y, m, d;
        int64_t ticks;
    } cases[] = {
        {1, 1, 1, 0},
        {1, 1, 2, TimeSpan::TicksPerDay},
        {2000, 1, 1, TicksOf2000},
        {2000, 3, 1, TicksOf2000 + 60 * TimeSpan::TicksPerDay},  // 2000 is a leap year
        {9999, 12, 31, 3'155'378'112'000'000'000},
    };
    // Checks the way back as well, since getting the right ticks from a date does not prove that
    // the date can be recovered from them.
    for (auto& c : cases) {
        DateTime date(c.y, c.m, c.d);
        EXPECT_EQ(date.Ticks(), c.ticks) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(date.Year(), c.y);
        EXPECT_EQ(date.Month(), c.m);
        EXPECT_EQ(date.Day(), c.d);
    }
    EXPECT_EQ(DateTime(2026, 12, 28, 19, 44, 37).Ticks(), 639'340'838'770'000'000);
    // The last moment is one tick before the day after 31 December 9999 would begin.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3'155'378'112'000'000'000 + TimeSpan::TicksPerDay - 1);
}

TEST(DateTime, ComponentsOfEveryDayRoundTrip) {
    // Walks the leap-year cycles at both ends of the range, where the day arithmetic is fiddly.
    for (int year : {1, 4, 100, 399, 400, 1900, 2000, 2024, 9999}) {
        int dayOfYear = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
                // Uses the last millisecond of the day, so rounding that spilled into the next day
                // would show in the parts.
                DateTime date(year, month, day, 23, 59, 59, 999);
                ASSERT_EQ(date.Year(), year);
                ASSERT_EQ(date.Month(), month);
                ASSERT_EQ(date.Day(), day);
                // The counter goes up inside the check, which is sound because the macro evaluates
                // its argument once. It runs on over the months and so ends as the length of the
                // year.
                ASSERT_EQ(date.DayOfYear(), ++dayOfYear);
            }
        }
        EXPECT_EQ(dayOfYear, DateTime::IsLeapYear(year) ? 366 : 365) << year;
    }
}

TEST(DateTime, LeapYears) {
    struct Case {
        int year;
        // Years divisible by 100 are leap years only if 400 divides them too, which is why 1900
        // and 2100 are false while 2000 and 2400 are true.
        bool leap;
    } cases[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false}, {2400, true}, {4, true}};
    for (auto& c : cases) {
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(DateTime, RefusesDatesThatDoNotExist) {
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
    // Midnight at the end of a day has to be written as hour 0 of the next one.
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    // A single argument is a tick count, and there is nothing before tick 0.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST(DateTime, DayOfWeekAndDate) {
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2000, 1, 1).DayOfWeek(), DayOfWeek::Saturday);
    EXPECT_EQ(DateTime(2026, 12, 28).DayOfWeek(), DayOfWeek::Monday);
    // The day after a leap day, so a 29 February left out of the count would shift the weekday.
    EXPECT_EQ(DateTime(2024, 3, 1).DayOfWeek(), DayOfWeek::Friday);

    DateTime evening(2026, 12, 28, 19, 44, 37, 250, DateTimeKind::Utc);
    EXPECT_EQ(evening.Date(), DateTime(2026, 12, 28));
    // The comparison above ignores the kind, so this line is what shows that cutting off the time
    // keeps it.
    EXPECT_EQ(evening.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(evening.TimeOfDay(), TimeSpan(0, 19, 44, 37, 250));
    EXPECT_EQ(evening.Hour(), 19);
    EXPECT_EQ(evening.Minute(), 44);
    EXPECT_EQ(evening.Second(), 37);
    EXPECT_EQ(evening.Millisecond(), 250);
}

TEST(DateTime, AddMonthsClampsToMonthEnd) {
    struct Case {
        DateTime from;
        int months;
        DateTime to;
    } cases[] = {
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 5, 31), 1, DateTime(2024, 6, 30)},
        {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
        {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
        {DateTime(2024, 10, 31, 8, 30, 0), 4, DateTime(2025, 2, 28, 8, 30, 0)},
    };
    // The day is cut to the length of the target month: 31 January plus one month is 29 February
    // in 2024 and 28 in 2023. Going back 13 months from January 2024 crosses two year ends, to
    // December 2022. The time of day stays.
    for (auto& c : cases) EXPECT_EQ(c.from.AddMonths(c.months), c.to) << c.from.ToString() << " + " << c.months;
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1).AddYears(-1), std::out_of_range);
}

TEST(DateTime, AddingTimeKeepsKindAndStaysInRange) {
    DateTime start(2026, 12, 31, 23, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(start.AddHours(1.5), DateTime(2027, 1, 1, 0, 30, 0));
    EXPECT_EQ(start.AddMinutes(-60), DateTime(2026, 12, 31, 22, 0, 0));
    EXPECT_EQ(start.AddSeconds(0.25).Millisecond(), 250);
    EXPECT_EQ(start.AddDays(1).Kind(), DateTimeKind::Utc);
    // Evaluated from the left: date plus span gives a date, and date minus date gives the span
    // back.
    EXPECT_EQ(start + TimeSpan::FromHours(12) - start, TimeSpan::FromHours(12));
    EXPECT_EQ((start - TimeSpan::FromDays(365)).Year(), 2025);
    // One tick past either end must throw and not wrap round.
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), std::out_of_range);
}

TEST(DateTime, ComparesByTicksOnly) {
    DateTime utc(2026, 1, 1, DateTimeKind::Utc);
    DateTime local(2026, 1, 1, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_GT(DateTime::MaxValue(), utc);
}

TEST(DateTime, MinValueIsEmpty) {
    // Empty simply means tick 0, so a default date and 1 January of year 1 cannot be told apart.
    EXPECT_TRUE(DateTime().IsEmpty());
    EXPECT_TRUE(DateTime::MinValue().IsEmpty());
    EXPECT_FALSE(DateTime(1, 1, 1).AddTicks(1).IsEmpty());
}

TEST(DateTime, ConvertsBetweenUtcAndLocalByOffset) {
    DateTime utc(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    // Local is UTC plus the offset: 12:00 + 3 h = 15:00. Going back subtracts it.
    DateTime local = utc.ToLocalTime(Moscow);
    EXPECT_EQ(local, DateTime(2026, 6, 1, 15, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToLocalTime(NewYork), local);  // already local
    EXPECT_EQ(local.ToUniversalTime(Moscow), utc);
    EXPECT_EQ(local.ToUniversalTime(Moscow).Kind(), DateTimeKind::Utc);
    // Already UTC, so the offset is not applied a second time.
    EXPECT_EQ(utc.ToUniversalTime(Moscow), utc);
    // Unspecified is taken as whatever the conversion starts from.
    DateTime plain(2026, 6, 1, 12, 0, 0);
    // Read as UTC, 12:00 minus 5 h is 07:00. The next line reads the same value as local time, so
    // 5 h are added to give 17:00.
    EXPECT_EQ(plain.ToLocalTime(NewYork), DateTime(2026, 6, 1, 7, 0, 0));
    EXPECT_EQ(plain.ToUniversalTime(NewYork), DateTime(2026, 6, 1, 17, 0, 0));
    // Three hours before the first moment is out of range, so the result stops at the minimum and
    // does not throw.
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime(Moscow), DateTime::MinValue());
}

TEST(DateTime, PackedBinaryForm) {
    DateTime utc(2000, 1, 1, DateTimeKind::Utc);
    // 2^62 is 4,611,686,018,427,387,904, and adding the ticks of 2000 gives this number. The
    // offset plays no part for a UTC date.
    EXPECT_EQ(utc.ToBinary(Moscow), 5'242'508'834'427'387'904);  // kind 1 in bit 62
    EXPECT_EQ(DateTime(2000, 1, 1).ToBinary(Moscow), TicksOf2000);

    // Local midnight in Moscow is 21:00 UTC the day before, stored with the top bit set.
    DateTime local(2000, 1, 1, DateTimeKind::Local);
    int64_t packed = local.ToBinary(Moscow);
    EXPECT_LT(packed, 0);
    // The ticks minus three hours are 630,822,708,000,000,000. The top bit adds -2^63, which makes
    // the sum negative and gives this value.
    EXPECT_EQ(packed, -8'592'549'328'854'775'808);

    DateTime back = DateTime::FromBinary(packed, Moscow);
    EXPECT_EQ(back, local);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    // Read in another zone it is the same instant.
    EXPECT_EQ(DateTime::FromBinary(packed, NewYork), DateTime(1999, 12, 31, 16, 0, 0));

    // Packed for one zone and read in another, a UTC date comes back unchanged, as only local
    // dates use the offset.
    DateTime utcBack = DateTime::FromBinary(utc.ToBinary(Moscow), NewYork);
    EXPECT_EQ(utcBack, utc);
    EXPECT_EQ(utcBack.Kind(), DateTimeKind::Utc);
}

TEST(DateTime, PackedBinaryRoundTripsAtTheEnds) {
    for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        // At +3 h the first two values, taken as local, fall before tick 0 once turned into UTC:
        // 01:00 becomes two hours before the start. They must survive packing all the same.
        for (DateTime d : {DateTime::MinValue(), DateTime(1, 1, 1, 1, 0, 0), DateTime::MaxValue()}) {
            DateTime value = DateTime::SpecifyKind(d, kind);
            DateTime back = DateTime::FromBinary(value.ToBinary(Moscow), Moscow);
            EXPECT_EQ(back, value) << value.ToString();
            EXPECT_EQ(back.Kind(), kind);
        }
    }
    // One tick too many still lies below bit 62, so it reads as an unspecified date with too large
    // a count and is refused, not taken for another kind.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1, Moscow), std::out_of_range);
}

TEST(DateTime, TextRoundTrips) {
    struct Case {
        DateTime date;
        const char* text;
    } cases[] = {
        {DateTime(2026, 12, 28, 19, 44, 37), "2026-12-28 19:44:37"},
        {DateTime(1, 1, 1), "0001-01-01 00:00:00"},
        {DateTime(2026, 12, 28, 19, 44, 37, 500), "2026-12-28 19:44:37.5000000"},
        {DateTime(2026, 1, 2, 3, 4, 5).AddTicks(1), "2026-01-02 03:04:05.0000001"},
        {DateTime::MaxValue(), "9999-12-31 23:59:59.9999999"},
    };
    for (auto& c : cases) {
        // The fraction is written only when it is not zero, and then with all seven digits: 500 ms
        // gives .5000000 and one tick .0000001.
        EXPECT_EQ(c.date.ToString(), c.text);
        auto back = DateTime::Parse(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, c.date);
        // The text carries no kind, so a plain date reads back as unspecified.
        EXPECT_EQ(back->Kind(), DateTimeKind::Unspecified);
    }
}

TEST(DateTime, ParseReadsIsoForms) {
    auto utc = DateTime::Parse("2026-12-28T19:44:37Z");
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(*utc, DateTime(2026, 12, 28, 19, 44, 37));
    // The trailing Z is what marks the date as UTC.
    EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Parse("2026-12-28T19:44:37.25"), DateTime(2026, 12, 28, 19, 44, 37, 250));
    EXPECT_EQ(DateTime::Parse(" 2026-12-28 "), DateTime(2026, 12, 28));
    // A time needs its seconds, a year its four digits and a fraction at least one. A numeric
    // offset such as +03:00 is refused, not dropped, as ignoring it would shift the moment.
    for (const char* bad :
         {"", "2026-12-28 19:44", "2026-13-01 00:00:00", "2023-02-29 00:00:00", "26-12-28", "2026-12-28 24:00:00",
          "2026-12-28 19:44:37.", "2026-12-28 19:44:37+03:00", "2026/12/28 19:44:37", "2026-12-28 19:44:37ZZ"})
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

#include "engine/core/device.h"

TEST(DateTimeNow, FollowsTheDeviceClock) {
    engine::Device d;
    // UtcNow takes no device argument, so the scope has to be set up before the first call and
    // last until the final one.
    engine::DeviceScope scope(d);
    engine::DateTime before = engine::DateTime::UtcNow();
    // The skip is given in seconds: 12 * 3600 is 12 hours. The check below allows 1e-6 h, about
    // 3.6 ms, for time that passes between the two reads.
    d.Time().Skip(12 * 3600);
    engine::TimeSpan gone = engine::DateTime::UtcNow() - before;
    EXPECT_NEAR(gone.TotalHours(), 12.0, 1e-6);
    EXPECT_EQ(engine::DateTime::UtcNow().Kind(), engine::DateTimeKind::Utc);
}

}  // namespace datetime_test
