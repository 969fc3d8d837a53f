/*
 * Checks a UTC time stored as a count of 100-nanosecond ticks from the first day of year 1, and
 * the clock that supplies it. Known tick values pin the scale down first; conversions, arithmetic
 * and parsing are then checked against it. Bad input is met in three ways: invalid civil fields
 * log an error and give tick 0, out-of-range results are clamped with a warning, and unreadable
 * tick strings give no value.
 */
#include "engine/core/DateTimeUtc.h"

#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>

namespace engine {

// GoogleTest finds this through the argument's namespace, so it must stay in engine itself and
// outside the unnamed namespace. The ticks tell apart times that differ by less than a second.
void PrintTo(const DateTimeUtc& time, std::ostream* out) { *out << time.ToIsoString() << " (" << time.Ticks() << ")"; }

namespace {

TEST(DateTimeUtcTest, KnownTicks) {
    EXPECT_EQ(DateTimeUtc::FromCivil(2024, 1, 1).Ticks(), 638396640000000000);
    EXPECT_EQ(DateTimeUtc::FromCivil(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTimeUtc::FromCivil(1, 1, 1).Ticks(), 0);
    // 23:59:59 is the start of the last second, which leaves 9,999,999 ticks up to the maximum.
    EXPECT_EQ(DateTimeUtc::FromCivil(9999, 12, 31, 23, 59, 59).Ticks(), DateTimeUtc::MaxTicks - 9'999'999);
    EXPECT_EQ(DateTimeUtc::FromTicks(638396640000000000).ToIsoString(), "2024-01-01T00:00:00Z");
}

TEST(DateTimeUtcTest, CivilRoundTrip) {
    struct Case {
        int Year, Month, Day, Hour, Minute, Second;
    };
    // The years cover the century rule: 1600 and 2000 have a 29 February, 1900 and 2100 do not.
    // 1969 lies just before the Unix epoch.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0},       {1600, 2, 29, 12, 0, 0},  {1900, 2, 28, 23, 59, 59}, {1969, 12, 31, 23, 59, 59},
        {2000, 2, 29, 6, 7, 8},   {2024, 2, 29, 13, 45, 1}, {2024, 12, 31, 0, 0, 0},   {2100, 3, 1, 1, 2, 3},
        {9999, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        const DateTimeUtc time = DateTimeUtc::FromCivil(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second);
        const CivilTime civil = time.ToCivil();
        EXPECT_EQ((std::array{civil.Year, civil.Month, civil.Day, civil.Hour, civil.Minute, civil.Second}),
                  (std::array{c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second}))
            << time.ToIsoString();
    }
    const DateTimeUtc time = DateTimeUtc::FromCivil(2024, 3, 9, 4, 5, 6);
    EXPECT_EQ(time.ToIsoString(), "2024-03-09T04:05:06Z");
    EXPECT_EQ(time.Year(), 2024);
    EXPECT_EQ(time.Month(), 3);
    EXPECT_EQ(time.Day(), 9);
    EXPECT_EQ(time.Hour(), 4);
    EXPECT_EQ(time.Minute(), 5);
    EXPECT_EQ(time.Second(), 6);
}

TEST(DateTimeUtcTest, InvalidCivilLogsAndGivesTheFirstDay) {
    for (const auto& fields : {std::array{2023, 2, 29, 0, 0, 0}, std::array{1900, 2, 29, 0, 0, 0},
                               std::array{2024, 13, 1, 0, 0, 0}, std::array{0, 1, 1, 0, 0, 0},
                               std::array{2024, 1, 1, 24, 0, 0}, std::array{2024, 1, 1, 0, 60, 0},
                               std::array{2024, 4, 31, 0, 0, 0}, std::array{2024, 1, 1, 0, 0, -1}}) {
        // A fresh capture in each pass keeps the count at one. Tick 0 is also a valid date, so
        // only the log shows that the fields were refused.
        test::LogCapture capture;
        const DateTimeUtc time = DateTimeUtc::FromCivil(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
        EXPECT_EQ(time.Ticks(), 0) << fields[0] << "-" << fields[1] << "-" << fields[2];
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    }
}

TEST(DateTimeUtcTest, ArithmeticInFractionalDays) {
    const DateTimeUtc start = DateTimeUtc::FromCivil(2024, 2, 28, 12);
    // 36 hours from noon on 28 February cross the leap day and end at midnight on 1 March.
    const DateTimeUtc later = start.AddDays(1.5);
    EXPECT_EQ(later.ToIsoString(), "2024-03-01T00:00:00Z");
    EXPECT_DOUBLE_EQ(DateTimeUtc::DaysBetween(start, later), 1.5);
    EXPECT_DOUBLE_EQ(DateTimeUtc::DaysBetween(later, start), -1.5);
    EXPECT_DOUBLE_EQ(later - start, 1.5);
    EXPECT_DOUBLE_EQ(DateTimeUtc::SecondsBetween(start, later), 129600.0);
    EXPECT_EQ(start.AddSeconds(90).ToIsoString(), "2024-02-28T12:01:30Z");
    // This is half a tick back and must become a whole one; cutting off the fraction would leave
    // the time unchanged.
    EXPECT_EQ(start.AddSeconds(-0.00000005).Ticks(), start.Ticks() - 1);
    EXPECT_EQ(start.AddSeconds(0.25).Ticks(), start.Ticks() + 2'500'000);
    EXPECT_LT(start, later);
    EXPECT_EQ(start.AddDays(1.5), later);
}

TEST(DateTimeUtcTest, OutOfRangeResultsAreClamped) {
    test::LogCapture capture;
    const DateTimeUtc first = DateTimeUtc::FromTicks(0);
    EXPECT_EQ(first.AddSeconds(-1).Ticks(), 0);
    // This many days is far beyond a 64-bit tick count, so the limit has to be applied before the
    // conversion to an integer, which would otherwise be undefined.
    EXPECT_EQ(first.AddDays(1e300).Ticks(), DateTimeUtc::MaxTicks);
    EXPECT_EQ(DateTimeUtc::FromTicks(DateTimeUtc::MaxTicks).AddSeconds(1).Ticks(), DateTimeUtc::MaxTicks);
    EXPECT_EQ(DateTimeUtc::FromTicks(-5).Ticks(), 0);
    EXPECT_EQ(first.AddDays(-1e300).Ticks(), 0);
    // One for each of the five results above; building the times from 0 and MaxTicks is within
    // range and adds none.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 5);
}

TEST(DateTimeUtcTest, TicksStringRoundTrip) {
    const DateTimeUtc time = DateTimeUtc::FromCivil(2024, 1, 1).AddSeconds(0.1234567);
    EXPECT_EQ(time.ToTicksString(), "638396640001234567");
    EXPECT_EQ(DateTimeUtc::ParseTicksString(time.ToTicksString()), time);
    EXPECT_EQ(DateTimeUtc::ParseTicksString(" 0\n"), DateTimeUtc::FromTicks(0));
    // Even a plus sign is refused, though surrounding white space is accepted above. The last two
    // are one tick past the maximum and a number too large for 64 bits; neither is clamped as
    // FromTicks would do.
    for (const char* bad : {"", "-1", "+5", "12a", "1.5", "3155378976000000000", "99999999999999999999"}) {
        EXPECT_EQ(DateTimeUtc::ParseTicksString(bad), std::nullopt) << bad;
    }
}

class UtcClockTest : public ::testing::Test {
protected:
    // From the system clock whatever ran before in this process.
    void SetUp() override { UtcClock::UseSystemClock(); }
    // The clock setting is static, so a fixed time or offset would otherwise reach later tests.
    void TearDown() override { UtcClock::UseSystemClock(); }
};

TEST_F(UtcClockTest, FixedTimeAdvancesOnlyWhenAsked) {
    const DateTimeUtc fixed = DateTimeUtc::FromCivil(2024, 1, 1);
    UtcClock::SetFixed(fixed);
    EXPECT_EQ(UtcClock::Now(), fixed);
    UtcClock::Advance(3600);
    EXPECT_EQ(UtcClock::Now().ToIsoString(), "2024-01-01T01:00:00Z");
    // Steps add up: two hours back from 01:00, not from the fixed midnight, gives 23:00 the day
    // before.
    UtcClock::Advance(-7200);
    EXPECT_EQ(UtcClock::Now().ToIsoString(), "2023-12-31T23:00:00Z");
}

TEST_F(UtcClockTest, SystemClockFollowsTheRealTimeWithAnOffset) {
    const auto systemTicks = [] {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        // A microsecond is ten ticks, and the sum starts from the tick count of 1970.
        return DateTimeUtc::UnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
    };
    // The two clocks are read one after the other and cannot match exactly, so a minute's
    // difference, in ticks, is allowed.
    constexpr double Tolerance = 60.0 * DateTimeUtc::TicksPerSecond;
    EXPECT_NEAR(static_cast<double>(UtcClock::Now().Ticks()), static_cast<double>(systemTicks()), Tolerance);
    UtcClock::Advance(86400);
    EXPECT_NEAR(static_cast<double>(UtcClock::Now().Ticks() - systemTicks()), static_cast<double>(DateTimeUtc::TicksPerDay),
                Tolerance);
    UtcClock::UseSystemClock();
    EXPECT_NEAR(static_cast<double>(UtcClock::Now().Ticks()), static_cast<double>(systemTicks()), Tolerance);
}

} // namespace
} // namespace engine
