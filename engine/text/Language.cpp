/*
 * Turns locale and ISO codes into language names through a chain of narrowing steps. The
 * environment lookup hands its value to the locale function, which cuts off encoding and modifier
 * and passes the rest to the code lookup. Chinese is decided there by subtag before the table is
 * searched.
 */
#include "engine/text/Language.h"

#include "engine/text/Strings.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> Languages{{
    {"en", "English"},
    {"fr", "French"},
    {"de", "German"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"pt", "Portuguese"},
    {"ru", "Russian"},
    {"es", "Spanish"},
    {"zh", "ChineseSimplified"},
}};

// Taiwan, Hong Kong and Macau write Traditional Chinese; "hans" keeps an explicit Simplified.
bool IsTraditionalChinese(std::string_view subtags) {
    // The first deciding subtag wins, so "zh-hans-tw" stays Simplified although "tw" follows.
    for (const std::string& subtag : Split(subtags, '-')) {
        if (subtag == "hans") {
            return false;
        }
        if (subtag == "hant" || subtag == "tw" || subtag == "hk" || subtag == "mo") {
            return true;
        }
    }
    return false;
}

} // namespace

std::string LanguageNameFromIso639(std::string_view code) {
    // One spelling for the comparisons below: " zh_TW " becomes "zh-tw".
    const std::string lower = ReplaceAll(ToLowerAscii(TrimView(code)), "_", "-");
    const std::size_t dash = lower.find('-');
    const std::string_view language = std::string_view(lower).substr(0, dash);
    // Must come before the table, whose "zh" entry would answer Simplified for every region.
    if (language == "zh" && dash != std::string::npos && IsTraditionalChinese(std::string_view(lower).substr(dash + 1))) {
        return "ChineseTraditional";
    }
    for (const auto& [iso, name] : Languages) {
        if (iso == language) {
            return std::string(name);
        }
    }
    return "Unknown";
}

std::string LanguageNameFromLocale(std::string_view locale) {
    // Encoding and modifier ("fr_FR.UTF-8@euro") say nothing about the language.
    const std::string_view name = TrimView(locale.substr(0, locale.find_first_of(".@")));
    // Checked after the cut, so "C.UTF-8" arrives here as "C".
    if (name.empty() || name == "C" || name == "POSIX") {
        return "English";
    }
    return LanguageNameFromIso639(name);
}

std::string DeviceLanguageFromLocaleEnv() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to empty counts as unset and the next one is tried.
        if (value != nullptr && *value != '\0') {
            return LanguageNameFromLocale(value);
        }
    }
    return "English";
}

} // namespace engine
