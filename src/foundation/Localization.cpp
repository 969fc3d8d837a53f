/*
 * Loads the game's texts once, picks a language and answers key lookups from one shared State.
 * Init loads the table, lets ChooseLanguage pick a name, selects it and refreshes the system font
 * flag; SetLanguage takes much the same path for a name given by the caller and stores it. The
 * table fills Languages and Dictionary, where LanguageIndex is the column to read; without a
 * usable table, a single language file fills OldDictionary instead. Get also works before Init, as
 * it loads on demand and settles a LanguageIndex of -1 itself.
 */
#include "foundation/Localization.h"

#include "foundation/LocalizationVariables.h"

#include "engine/content/Asset.h"
#include "engine/content/ContentStore.h"
#include "engine/content/StringMap.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Csv.h"
#include "engine/text/Culture.h"
#include "engine/text/KeyValues.h"
#include "engine/text/Strings.h"
#include "engine/widgets/WidgetRoot.h"

#include <algorithm>
#include <cmath>

namespace squelbo {
namespace {

struct State {
    bool ShouldUseSystemFont = false;
    Localization::LoadFunction Load;
    // Set once texts are loaded, and then keeps LoadDictionary from loading again.
    bool LanguageHasBeenSet = false;
    std::vector<std::string> Languages;
    // Texts of a table in the older one-language "key = value" form.
    engine::StringMap<std::string> OldDictionary;
    // Per key, one text per language column.
    engine::StringMap<std::vector<std::string>> Dictionary;
    // Column of Language in Languages, or -1 while unresolved; the next Get then settles it.
    int LanguageIndex = -1;
    std::string Language;
    bool Initialised = false;
};

State& S() {
    static State state;
    return state;
}

engine::StaticResetFunction resetState([] { S() = State(); });

std::optional<std::string> LoadText(const std::string& name) {
    if (const auto& load = S().Load) {
        return load(name);
    }
    if (const auto asset = engine::ContentStore::Instance().Load<engine::TextAsset>(name)) {
        return asset->Text();
    }
    return std::nullopt;
}

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// With the header "Key,English,French", the row "HELLO,Hello,Bonjour" is stored as HELLO with the
// texts Hello and Bonjour, so index 1 reads Bonjour. Rows without a key or without texts are
// skipped, so each stored list has at least one text, which Get relies on. For a duplicate key the
// later row wins. A header without a language column fails before the state is touched.
bool ReadTable(std::string_view text) {
    std::vector<std::vector<std::string>> rows = engine::ReadCsv(text);
    if (rows.empty() || rows.front().size() < 2) {
        return false;
    }
    State& s = S();
    s.Languages.assign(rows.front().begin() + 1, rows.front().end());
    s.Dictionary.clear();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string>& row = rows[r];
        if (row.size() < 2 || row.front().empty()) {
            continue;
        }
        // Moves all but the first cell, so row.front() is still intact as the key and for the
        // warning.
        std::vector<std::string> texts(std::make_move_iterator(row.begin() + 1), std::make_move_iterator(row.end()));
        // try_emplace leaves `texts` alone when the key is already there.
        const auto [entry, added] = s.Dictionary.try_emplace(row.front(), std::move(texts));
        if (!added) {
            engine::LogWarning("Localization key '" + row.front() + "' is already present");
            entry->second = std::move(texts);
        }
    }
    return true;
}

// The older form: one file per language, named after it.
void ReadLanguageFile(const std::string& language) {
    // If the file cannot be read, the state stays as it was and LanguageHasBeenSet stays false, so
    // a later Get tries again.
    State& s = S();
    const std::optional<std::string> text = LoadText(language);
    if (!text) {
        return;
    }
    s.OldDictionary.clear();
    for (auto& [key, value] : engine::ReadKeyValues(*text)) {
        s.OldDictionary.insert_or_assign(std::move(key), std::move(value));
    }
    s.Languages = {language};
    s.Language = language;
    s.LanguageIndex = 0;
    s.LanguageHasBeenSet = true;
}

void LoadDictionary(const std::string& fallbackLanguage) {
    State& s = S();
    if (s.LanguageHasBeenSet) {
        return;
    }
    const std::optional<std::string> table = LoadText(std::string(Localization::TableName));
    if (!table || !ReadTable(*table)) {
        ReadLanguageFile(fallbackLanguage);
        return;
    }
    s.LanguageHasBeenSet = true;
    s.Language = engine::Preferences::GetString(Localization::LanguagePreference, s.Languages.front());
}

void BroadcastToWidgetRoots() {
    // A copy: a listener may load or destroy objects.
    const std::vector<engine::Object*> roots = engine::World::Current().Roots();
    for (engine::Object* root : roots) {
        for (engine::WidgetRoot* widgets : root->GetComponentsInChildren<engine::WidgetRoot>()) {
            widgets->Localize();
        }
    }
}

// Without a matching column this only records the name and leaves the index at -1 for Get to
// resolve; listeners are told only of a match.
void SelectLanguage(const std::string& language) {
    State& s = S();
    s.Language = language;
    s.LanguageIndex = -1;
    if (s.Dictionary.empty()) {
        return;
    }
    const int index = IndexOf(s.Languages, language);
    if (index < 0) {
        return;
    }
    s.OldDictionary.clear();
    s.LanguageIndex = index;
    // Raised after the index is set, so that listeners calling Get receive the new language.
    Localization::OnLocalize.Raise();
    BroadcastToWidgetRoots();
}

// A table without this key gives the key itself back, which is not "YES", so the flag is then off.
void UpdateSystemFontFlag() { S().ShouldUseSystemFont = Localization::Get("USE_SYSTEM_FONT") == "YES"; }

// The first that applies wins: debug override, stored choice, device language, starting language,
// default. With columns English, French and German, a stored French beats a German device; with
// nothing stored, German is taken. Only the stored choice and the device language are checked
// against the table; the other names are left to ResolveLanguageIndex.
std::string ChooseLanguage() {
    const std::string DefaultLanguage(Localization::DefaultLanguage);
    const LocalizationVariables* variables = LocalizationVariables::Instance();
    const std::string& system = engine::Application::SystemLanguage();
    if (variables != nullptr && !variables->DebugLanguageOverride.empty()) {
        const std::string& language = variables->DebugLanguageOverride;
        engine::LogInfo(engine::Format("Debug language {0} used instead of system language {1}", language, system));
        const std::string tag(Localization::CultureTagOf(language));
        engine::SetCurrentCulture(tag);
        engine::LogInfo("Setting culture to " + tag + " for debug language override");
        return language;
    }
    // A language the player chose stays theirs: the device's language decides only when none
    // is stored.
    const std::string stored = engine::Preferences::GetString(Localization::LanguagePreference);
    if (!stored.empty() && IndexOf(S().Languages, stored) >= 0) {
        return stored;
    }
    if (IndexOf(S().Languages, system) >= 0) {
        return system;
    }
    if (variables != nullptr && !variables->StartingLanguage.empty()) {
        engine::LogInfo(engine::Format("No language file supports system language {0} so using {1}", system,
                                       variables->StartingLanguage));
        return variables->StartingLanguage;
    }
    engine::LogInfo(
        engine::Format("{0} not supported and no starting language set, so using {1}", system, DefaultLanguage));
    return DefaultLanguage;
}

// Only the player's choice is stored, never what a start-up took from the device: a run under
// another locale must not decide the language of the runs after it. The choice is kept even
// when it is the language already shown, so that it outlasts a change of the device's language;
// a name the table lacks is not kept.
void StoreChoice(const std::string& language) {
    if (IndexOf(S().Languages, language) < 0 ||
        engine::Preferences::GetString(Localization::LanguagePreference) == language) {
        return;
    }
    engine::Preferences::SetString(Localization::LanguagePreference, language);
}

// Column 0 stands in for a language the table lacks.
void ResolveLanguageIndex() {
    // Languages must not be empty, which Get checks first. Replacing Language as well as the index
    // means that the warning comes once, not at each lookup.
    State& s = S();
    s.LanguageIndex = IndexOf(s.Languages, s.Language);
    if (s.LanguageIndex >= 0) {
        return;
    }
    s.LanguageIndex = 0;
    engine::LogWarning("Language not found: " + s.Language);
    s.Language = s.Languages.front();
}

} // namespace

void Localization::Init() {
    LoadDictionary(std::string(DefaultLanguage));
    SelectLanguage(ChooseLanguage());
    UpdateSystemFontFlag();
    S().Initialised = true;
}

bool Localization::Initialised() { return S().Initialised; }

std::string Localization::Get(std::string_view key, bool /*warnIfMissing*/) {
    if (key.empty()) {
        return {};
    }
    State& s = S();
    if (!s.LanguageHasBeenSet) {
        LoadDictionary(engine::Preferences::GetString(LanguagePreference, DefaultLanguage));
    }
    if (s.Languages.empty()) {
        engine::LogError("No localization data present");
        return {};
    }
    if (s.LanguageIndex < 0) {
        ResolveLanguageIndex();
    }
    if (const auto row = s.Dictionary.find(key); row != s.Dictionary.end()) {
        const std::vector<std::string>& texts = row->second;
        const auto index = static_cast<std::size_t>(s.LanguageIndex);
        // A row may be shorter than the header, and a cell may be empty; both cases fall back to
        // the first column.
        return index < texts.size() && !texts[index].empty() ? texts[index] : texts.front();
    }
    if (const auto old = s.OldDictionary.find(key); old != s.OldDictionary.end()) {
        return old->second;
    }
    return std::string(key);
}

// Line breaks come first, so the characters "\n" inside an argument stay as they are. "{0} of {1}"
// with 3 and 10 gives "3 of 10".
std::string Localization::ReplacePlaceholders(std::string text, std::span<const std::string> args) {
    text = engine::ReplaceAll(std::move(text), "\\n", "\n");
    static constexpr std::array<std::string_view, 3> placeholders{"{0}", "{1}", "{2}"};
    for (std::size_t i = 0; i < args.size() && i < placeholders.size(); ++i) {
        text = engine::ReplaceAll(std::move(text), placeholders[i], args[i]);
    }
    return text;
}

// A value that rounding left just below a whole number counts as that number: 2.99995 gives 3, but
// 2.9 gives 2. With limit 10000 and English, 1234 gives "1,234" and 10000 gives "10000+", the
// limit being ungrouped.
std::string Localization::PunctuatedNumber(float value, int limit) {
    // In double, so a cost of the largest float never meets an int conversion.
    const double whole = std::floor(static_cast<double>(value) + 0.0001);
    // Negated so that NaN, which is never less than the limit, also ends up here.
    if (!(whole < static_cast<double>(limit))) {
        return engine::Format("{0}{1}", limit, "+");
    }
    const std::string grouped = engine::FormatN0(whole, CultureTagOf(S().Language));
    return engine::ReplaceAll(grouped, Interpunct, " ");
}

std::string Localization::Language() {
    const std::string& current = S().Language;
    if (current.empty()) {
        engine::LogError("Getting Language before it's been set. Call Localization.Init() before now");
    }
    return current;
}

// For a name the table lacks, such as Elvish, SelectLanguage leaves the index at -1, the lookup in
// UpdateSystemFontFlag falls back to the first column and resets Language to its name, and
// StoreChoice keeps nothing.
void Localization::SetLanguage(std::string_view language) {
    const std::string name(language);
    if (S().Language != name) {
        S().Language = name;
        LoadDictionary(name);
        SelectLanguage(name);
        UpdateSystemFontFlag();
    }
    StoreChoice(name);
}

const std::vector<std::string>& Localization::Languages() { return S().Languages; }

bool Localization::ShouldUseSystemFont() { return S().ShouldUseSystemFont; }

// Names must match exactly, case included. Catalan and Basque share the Spanish tag.
std::string_view Localization::CultureTagOf(std::string_view language) {
    struct Culture {
        std::string_view Language;
        std::string_view Tag;
    };
    static constexpr std::array<Culture, 13> cultures{{
        {"French", "FR-FR"},
        {"German", "DE-DE"},
        {"Italian", "IT-IT"},
        {"Japanese", "JA-JP"},
        {"Korean", "KO-KR"},
        {"Portuguese", "PT-BR"},
        {"Russian", "RU-RU"},
        {"Spanish", "ES-ES"},
        {"Catalan", "ES-ES"},
        {"Basque", "ES-ES"},
        {"Chinese", "ZH-CN"},
        {"ChineseSimplified", "ZH-CN"},
        {"ChineseTraditional", "ZH-CN"},
    }};
    for (const Culture& culture : cultures) {
        if (culture.Language == language) {
            return culture.Tag;
        }
    }
    return "EN-US";
}

// Must be set before the first load, since loaded texts are not read again; a static reset drops
// the function too.
void Localization::SetLoadFunction(LoadFunction load) { S().Load = std::move(load); }

} // namespace squelbo
