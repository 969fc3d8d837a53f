#pragma once

#include "engine/core/Event.h"
#include "engine/text/Format.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace squelbo {

// Every text the player reads, by key, from the table "Localization": a header row ("Key",
// then one language name per column) and one row per key. The language is chosen at start-up:
// the player's stored choice, else the device language; lookups fall back to the first column,
// then to the key itself.
class Localization {
public:
    // Reads a table by content name in place of the content store (tests, tools).
    using LoadFunction = std::function<std::optional<std::string>(const std::string& name)>;

    Localization() = delete;

    // The group separator that PunctuatedNumber turns into a plain space (U+00A0 in UTF-8).
    static constexpr std::string_view Interpunct = "\xC2\xA0";
    static constexpr std::string_view DefaultLanguage = "English";
    static constexpr std::string_view TableName = "Localization";
    static constexpr std::string_view LanguagePreference = "Language";

    // Raised after a language has been selected.
    static inline engine::Event<> OnLocalize;

    static void Init();
    static bool Initialised();

    // The key's text in the current language; "" for an empty key or when there is no table.
    // warnIfMissing is kept for callers and changes nothing: a missing key shows as itself.
    static std::string Get(std::string_view key, bool warnIfMissing = true);

    // For text meshes: the two characters "\n" become line breaks, then "{0}", "{1}" and "{2}"
    // are replaced in turn by the arguments' plain text (no number formatting).
    template <class... Args>
        requires(sizeof...(Args) <= 3)
    static std::string GetFor3DText(std::string_view key, const Args&... args) {
        const std::array<std::string, sizeof...(Args)> texts{engine::Format("{0}", args)...};
        return ReplacePlaceholders(Get(key), texts);
    }

    // A count with the current language's digit groups, or the limit followed by "+" once the
    // value reaches it.
    static std::string PunctuatedNumber(float value, int limit);

    // The current language; logs an error while it has not been set yet.
    static std::string Language();
    // The player's choice: selects the language and stores it as the preference "Language",
    // which wins over the device language at every later start.
    static void SetLanguage(std::string_view language);
    // The table's languages in column order.
    static const std::vector<std::string>& Languages();
    // The table's "USE_SYSTEM_FONT" entry is "YES" in the current language.
    static bool ShouldUseSystemFont();

    // The culture tag whose digit groups a language uses; "EN-US" for languages without one.
    static std::string_view CultureTagOf(std::string_view language);

    static void SetLoadFunction(LoadFunction load);

    // The two characters "\n" become line breaks, then "{0}", "{1}" and "{2}" the arguments in
    // turn; a placeholder without an argument stays as it is.
    static std::string ReplacePlaceholders(std::string text, std::span<const std::string> args);
};

} // namespace squelbo
