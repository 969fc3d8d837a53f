/*
 * Formats numbers by culture with ICU, for a fixed table of cultures. A tag is normalised and
 * looked up to give an index, which selects both the table entry and the formatter at the same
 * place in two lists: one for grouped integers, one for plain decimals. The process-wide current
 * culture is a separate string behind a mutex; the formatting functions here take their tag from
 * the caller and do not consult it.
 */
#include "engine/text/Culture.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Strings.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <array>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Culture {
    // Must be spelled as NormaliseTag leaves it, upper case with '-', or no lookup will match it.
    std::string_view Tag;
    const char* IcuLocale;
};

// The first entry is the fallback for unknown tags.
constexpr std::array<Culture, 10> Cultures{{
    {"EN-US", "en_US"},
    {"FR-FR", "fr_FR"},
    {"DE-DE", "de_DE"},
    {"IT-IT", "it_IT"},
    {"JA-JP", "ja_JP"},
    {"KO-KR", "ko_KR"},
    {"PT-BR", "pt_BR"},
    {"RU-RU", "ru_RU"},
    {"ES-ES", "es_ES"},
    {"ZH-CN", "zh_CN"},
}};

// Turns "fr_fr" into "FR-FR". Only ASCII letters are changed, so the result does not depend on the
// C locale.
std::string NormaliseTag(std::string_view tag) {
    std::string normalised(TrimView(tag));
    for (char& c : normalised) {
        if (c == '_') {
            c = '-';
        } else if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return normalised;
}

std::optional<std::size_t> FindCulture(std::string_view tag) {
    const std::string normalised = NormaliseTag(tag);
    for (std::size_t index = 0; index < Cultures.size(); ++index) {
        if (Cultures[index].Tag == normalised) {
            return index;
        }
    }
    return std::nullopt;
}

// Falls back to the first entry without a warning; only SetCurrentCulture reports unknown tags.
std::size_t CultureIndex(std::string_view tag) { return FindCulture(tag).value_or(0); }

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;

// Formatters are immutable and thread-safe once built, so each culture's is built once.
std::vector<LocalizedNumberFormatter> BuildFormatters(bool grouped) {
    std::vector<LocalizedNumberFormatter> formatters;
    formatters.reserve(Cultures.size());
    // Keeps the order of Cultures, since the lookups use the table index on this list.
    for (const Culture& culture : Cultures) {
        const icu::Locale locale(culture.IcuLocale);
        // ON_ALIGNED groups from four digits even in cultures whose default waits for five.
        formatters.push_back(grouped ? NumberFormatter::withLocale(locale)
                                           .grouping(UNUM_GROUPING_ON_ALIGNED)
                                           .precision(Precision::integer())
                                           .roundingMode(UNUM_ROUND_HALFUP)
                                     : NumberFormatter::withLocale(locale)
                                           .grouping(UNUM_GROUPING_OFF)
                                           .precision(Precision::unlimited()));
    }
    return formatters;
}

const LocalizedNumberFormatter& GroupedFormatter(std::string_view tag) {
    // Built for all cultures on first use; a function-local static is initialised once even when
    // several threads arrive together.
    static const std::vector<LocalizedNumberFormatter> formatters = BuildFormatters(true);
    return formatters[CultureIndex(tag)];
}

const LocalizedNumberFormatter& PlainFormatter(std::string_view tag) {
    static const std::vector<LocalizedNumberFormatter> formatters = BuildFormatters(false);
    return formatters[CultureIndex(tag)];
}

std::string ToText(const icu::number::FormattedNumber& formatted, UErrorCode status) {
    // A failed format gives an empty string and an error in the log rather than an exception.
    if (U_FAILURE(status)) {
        LogError(std::string("Number formatting failed: ") + u_errorName(status));
        return {};
    }
    std::string text;
    formatted.toString(status).toUTF8String(text);
    return ReplaceAll(std::move(text), "\u202F", "\u00A0");
}

std::string FormatWith(const LocalizedNumberFormatter& formatter, double value) {
    // Adding 0.0 turns -0.0 into +0.0, so no culture prints "-0".
    UErrorCode status = U_ZERO_ERROR;
    // The formatter is shared and const; the result and the status belong to this call alone.
    const icu::number::FormattedNumber formatted = formatter.formatDouble(value + 0.0, status);
    return ToText(formatted, status);
}

std::mutex CurrentCultureMutex;
// Holds the table's spelling of a tag, never the caller's.
std::string CurrentCultureTag{Cultures[0].Tag};

} // namespace

bool IsKnownCulture(std::string_view tag) { return FindCulture(tag).has_value(); }

void SetCurrentCulture(std::string_view tag) {
    // FindCulture rather than CultureIndex, because the fallback index alone could not tell an
    // unknown tag from "EN-US".
    const std::optional<std::size_t> index = FindCulture(tag);
    if (!index) {
        LogWarning("Unknown culture '" + std::string(tag) + "'; using EN-US");
    }
    // Taken after the lookup and the warning, so the lock covers only the assignment.
    const std::lock_guard lock(CurrentCultureMutex);
    CurrentCultureTag = Cultures[index.value_or(0)].Tag;
}

std::string CurrentCulture() {
    const std::lock_guard lock(CurrentCultureMutex);
    // The copy is made under the lock, so a later SetCurrentCulture on another thread cannot
    // change what the caller holds.
    return CurrentCultureTag;
}

std::string FormatN0(double value, std::string_view tag) {
    // Values that round to zero would otherwise keep the sign of a negative input.
    const bool roundsToZero = std::fabs(value) < 0.5;
    // -0.4 becomes 0 here, while -0.5 is passed on and rounds away from zero to -1. NaN fails the
    // comparison and reaches ICU unchanged.
    return FormatWith(GroupedFormatter(tag), roundsToZero ? 0.0 : value);
}

std::string FormatN0(std::int64_t value, std::string_view tag) {
    UErrorCode status = U_ZERO_ERROR;
    // No step through double: 9007199254740993, which is 2^53 + 1, keeps its last digit.
    const icu::number::FormattedNumber formatted = GroupedFormatter(tag).formatInt(value, status);
    return ToText(formatted, status);
}

std::string FormatCulture(double value, std::string_view tag) { return FormatWith(PlainFormatter(tag), value); }

std::string FormatCulture(float value, std::string_view tag) {
    // Infinities and NaN have no digits to read back, so they go straight to the double version.
    if (!std::isfinite(value)) {
        return FormatCulture(static_cast<double>(value), tag);
    }
    // The float's own shortest digits, read back as the nearest double, keep ICU from
    // printing the widening error.
    const std::optional<double> widened = ParseDoubleInvariant(FormatInvariant(value));
    // 0.1f would widen to about 0.100000001490116; by way of the text "0.1" it becomes the double
    // 0.1. Should the text not parse, the plain widening is used.
    return FormatCulture(widened.value_or(static_cast<double>(value)), tag);
}

} // namespace engine
