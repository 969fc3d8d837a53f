#pragma once

#include <string>
#include <string_view>

namespace engine {

// The English name of a language from its ISO 639-1 code, case-insensitive, with an optional
// region or script after '-' or '_': "fr" and "fr-CA" give "French", "zh" gives
// "ChineseSimplified", "zh-TW", "zh-HK", "zh-MO" and "zh-Hant" give "ChineseTraditional".
// Languages the game does not know give "Unknown".
std::string LanguageNameFromIso639(std::string_view code);

// The language of a POSIX locale name such as "fr_FR.UTF-8" or "de_DE@euro"; "C", "POSIX" and
// an empty name give "English".
std::string LanguageNameFromLocale(std::string_view locale);

// The device language from the first non-empty of LC_ALL, LC_MESSAGES and LANG.
std::string DeviceLanguageFromLocaleEnv();

} // namespace engine
