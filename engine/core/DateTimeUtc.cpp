/*
 * Converts between tick counts, civil dates and text, and supplies the current time. A tick count
 * splits into a day number and a time of day; the day number passes through Gregorian conversions
 * that count from 1970, with UnixEpochDays bridging the two origins. Shifting a date goes through
 * Clamped, so the result stays between 0 and MaxTicks, while parsing refuses values out of range.
 * UtcClock works on one process-wide state under a mutex: a fixed time if one is set, otherwise
 * the system time plus an offset.
 */
#include "engine/core/DateTimeUtc.h"

#include "engine/core/Log.h"
#include <charconv>
#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {

namespace {

constexpr std::int64_t TicksPerMinute = 60 * DateTimeUtc::TicksPerSecond;
constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochDays = DateTimeUtc::UnixEpochTicks / DateTimeUtc::TicksPerDay;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from March here, so a leap day is the last day of its year and shifts no
    // later month. January and February therefore belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April
    // (155 / 5) and 61 for May (308 / 5, rounded down).
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years hold 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 the era is 4 and dayOfEra 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil.
CivilTime CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and gives year 399; divided as it is, it would give 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
    // 153 = 1, April.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilTime civil;
    civil.Day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    civil.Month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    civil.Year = static_cast<int>(yearOfEra + era * 400 + (civil.Month <= 2 ? 1 : 0));
    return civil;
}

bool IsValidCivil(int year, int month, int day, int hour, int minute, int second) {
    // The month is checked before DaysInMonth runs, since that uses it to index a table of twelve.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

void AppendPadded(std::string& text, int value, std::size_t width) {
    const std::string digits = std::to_string(value);
    // The comparison comes first because the subtraction is unsigned and would wrap for a number
    // longer than the width. Such a number is written whole; 7 at width 2 becomes "07".
    text.append(digits.size() < width ? width - digits.size() : 0, '0');
    text += digits;
}

std::int64_t Clamped(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTimeUtc::MaxTicks) {
        LogWarning("Date-time out of range, clamped: " + std::to_string(ticks) + " ticks");
        return ticks < 0 ? 0 : DateTimeUtc::MaxTicks;
    }
    return ticks;
}

struct ClockState {
    std::mutex Mutex;
    std::optional<DateTimeUtc> Fixed;
    double OffsetSeconds = 0.0;
};

ClockState& Clock() {
    static ClockState state;
    return state;
}

DateTimeUtc SystemNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTimeUtc::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTimeUtc::FromTicks(DateTimeUtc::UnixEpochTicks + sinceEpoch.count());
}

} // namespace

DateTimeUtc DateTimeUtc::FromTicks(std::int64_t ticks) { return DateTimeUtc(Clamped(ticks)); }

DateTimeUtc DateTimeUtc::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    if (!IsValidCivil(year, month, day, hour, minute, second)) {
        LogError("Invalid date-time " + std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) +
                 " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second));
        return DateTimeUtc();
    }
    // Moves the day count to the tick origin: 1970-01-01 gives 0 + 719162. The per-unit constants
    // below are 64-bit, so the int arguments are widened before they are multiplied.
    const std::int64_t days = DaysFromCivil(year, month, day) + UnixEpochDays;
    return DateTimeUtc(days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond);
}

CivilTime DateTimeUtc::ToCivil() const {
    CivilTime civil = CivilFromDays(_ticks / TicksPerDay - UnixEpochDays);
    // Ticks are never negative, so plain division and remainder split off the day and the time
    // within it.
    const std::int64_t timeOfDay = _ticks % TicksPerDay;
    civil.Hour = static_cast<int>(timeOfDay / TicksPerHour);
    civil.Minute = static_cast<int>(timeOfDay % TicksPerHour / TicksPerMinute);
    civil.Second = static_cast<int>(timeOfDay % TicksPerMinute / TicksPerSecond);
    return civil;
}

DateTimeUtc DateTimeUtc::AddTicks(double ticks) const {
    if (std::isnan(ticks)) {
        LogWarning("Date-time shifted by NaN; left unchanged");
        return *this;
    }
    // Beyond the whole range the result is out of range whatever the start; inside it the sum
    // cannot overflow int64.
    if (std::fabs(ticks) > static_cast<double>(MaxTicks)) {
        // One tick past either end makes Clamped log and return the nearest limit. This also keeps
        // infinities and huge values away from llround, whose result would not fit.
        return FromTicks(ticks < 0 ? -1 : MaxTicks + 1);
    }
    return FromTicks(_ticks + std::llround(ticks));
}

DateTimeUtc DateTimeUtc::AddSeconds(double seconds) const { return AddTicks(seconds * static_cast<double>(TicksPerSecond)); }

DateTimeUtc DateTimeUtc::AddDays(double days) const { return AddTicks(days * static_cast<double>(TicksPerDay)); }

double DateTimeUtc::DaysBetween(DateTimeUtc a, DateTimeUtc b) {
    // The subtraction is done in whole ticks and only the difference becomes a double, so a short
    // gap between two late dates keeps its precision.
    return static_cast<double>(b._ticks - a._ticks) / static_cast<double>(TicksPerDay);
}

double DateTimeUtc::SecondsBetween(DateTimeUtc a, DateTimeUtc b) {
    return static_cast<double>(b._ticks - a._ticks) / static_cast<double>(TicksPerSecond);
}

std::string DateTimeUtc::ToTicksString() const { return std::to_string(_ticks); }

std::optional<DateTimeUtc> DateTimeUtc::ParseTicksString(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    // Digits only: from_chars would take a '-' sign, and ticks are never negative.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::int64_t ticks = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // from_chars reports digits that overflow int64; a number that fits there may still lie beyond
    // MaxTicks. Past both checks the value needs no clamping.
    if (error != std::errc{} || ticks > MaxTicks) {
        return std::nullopt;
    }
    return DateTimeUtc(ticks);
}

std::string DateTimeUtc::ToIsoString() const {
    const CivilTime civil = ToCivil();
    std::string text;
    AppendPadded(text, civil.Year, 4);
    text += '-';
    AppendPadded(text, civil.Month, 2);
    text += '-';
    AppendPadded(text, civil.Day, 2);
    text += 'T';
    AppendPadded(text, civil.Hour, 2);
    text += ':';
    AppendPadded(text, civil.Minute, 2);
    text += ':';
    AppendPadded(text, civil.Second, 2);
    text += 'Z';
    return text;
}

DateTimeUtc UtcClock::Now() {
    ClockState& clock = Clock();
    const std::lock_guard lock(clock.Mutex);
    if (clock.Fixed) {
        return *clock.Fixed;
    }
    return SystemNow().AddSeconds(clock.OffsetSeconds);
}

void UtcClock::SetFixed(DateTimeUtc time) {
    ClockState& clock = Clock();
    const std::lock_guard lock(clock.Mutex);
    // The offset stays stored but has no effect while a fixed time is set. UseSystemClock clears
    // both.
    clock.Fixed = time;
}

void UtcClock::Advance(double seconds) {
    ClockState& clock = Clock();
    const std::lock_guard lock(clock.Mutex);
    if (clock.Fixed) {
        clock.Fixed = clock.Fixed->AddSeconds(seconds);
    } else {
        // Offsets add up: advancing by 60 and then by -10 leaves Now 50 seconds ahead of the
        // system clock.
        clock.OffsetSeconds += seconds;
    }
}

void UtcClock::UseSystemClock() {
    ClockState& clock = Clock();
    const std::lock_guard lock(clock.Mutex);
    clock.Fixed.reset();
    clock.OffsetSeconds = 0.0;
}

} // namespace engine
