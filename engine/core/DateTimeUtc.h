#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CivilTime {
    int Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// A UTC instant as 100 ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian), the form saves
// store. Values stay within 0001-01-01 .. 9999-12-31 23:59:59.9999999; anything beyond is clamped
// with a logged message.
class DateTimeUtc {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    DateTimeUtc() = default;

    static DateTimeUtc FromTicks(std::int64_t ticks);
    // An invalid date or time (month 13, February 30, hour 24, year 0, ...) logs an error and
    // gives 0001-01-01.
    static DateTimeUtc FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    std::int64_t Ticks() const { return _ticks; }
    CivilTime ToCivil() const;
    int Year() const { return ToCivil().Year; }
    int Month() const { return ToCivil().Month; }
    int Day() const { return ToCivil().Day; }
    int Hour() const { return ToCivil().Hour; }
    int Minute() const { return ToCivil().Minute; }
    int Second() const { return ToCivil().Second; }

    // Rounded to the nearest tick.
    DateTimeUtc AddSeconds(double seconds) const;
    DateTimeUtc AddDays(double days) const;

    // (b - a) in fractional days or seconds.
    static double DaysBetween(DateTimeUtc a, DateTimeUtc b);
    static double SecondsBetween(DateTimeUtc a, DateTimeUtc b);
    // (*this - other) in fractional days, the same as DaysBetween(other, *this).
    double operator-(DateTimeUtc other) const { return DaysBetween(other, *this); }

    auto operator<=>(const DateTimeUtc&) const = default;

    // The ticks as decimal text, the save format.
    std::string ToTicksString() const;
    // Blanks around the digits are allowed; signs, other text or ticks out of range give nullopt.
    static std::optional<DateTimeUtc> ParseTicksString(std::string_view text);
    // "2024-01-01T00:00:00Z"; fractions of a second are dropped.
    std::string ToIsoString() const;

private:
    explicit DateTimeUtc(std::int64_t ticks) : _ticks(ticks) {}
    DateTimeUtc AddTicks(double ticks) const;

    std::int64_t _ticks = 0;
};

// The time source for everything that asks "what time is it": the system clock unless a test or
// the engine's configuration fixed it. Thread-safe.
class UtcClock {
public:
    static DateTimeUtc Now();
    static void SetFixed(DateTimeUtc time);
    // Moves a fixed clock forward (or back, for negative seconds); on the system clock it adds a
    // lasting offset, which UseSystemClock clears.
    static void Advance(double seconds);
    static void UseSystemClock();
};

} // namespace engine
