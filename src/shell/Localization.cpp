/*
 * Turns text keys into text in the current language, from one table with a column per language or,
 * failing that, a file for a single language. All functions share one State: LoadDictionary fills
 * the texts, SelectLanguage picks the column and tells listeners, and Get reads. Init runs these
 * in order, but Get also loads on demand, so a lookup before Init works.
 */
#include "shell/Localization.h"

#include "shell/LocalizationVariables.h"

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
    bool shouldUseSystemFont = false;
    Localization::LoadFunction loadFunction;
    // Set once texts are loaded. From then on LoadDictionary returns at once, so a table is read
    // only once per State.
    bool localizationHasBeenSet = false;
    std::vector<std::string> mLanguages;
    // Texts of a table in the older one-language "key = value" form.
    engine::StringMap<std::string> mOldDictionary;
    // Per key, one text per language column.
    engine::StringMap<std::vector<std::string>> mDictionary;
    // Index into mLanguages and into each row of mDictionary; the key column is not counted. -1
    // means not worked out yet, and Get settles it before use.
    int mLanguageIndex = -1;
    std::string mLanguage;
    bool initialised = false;
};

// Built on first use, so it is ready even when called during static initialisation.
State& S() {
    static State state;
    return state;
}

// Drops everything, the load function included; the next Get loads afresh.
engine::StaticResetFunction resetState([] { S() = State(); });

std::optional<std::string> LoadText(const std::string& name) {
    // A load function replaces the content store entirely: when it finds nothing, the store is not
    // asked.
    if (const auto& load = S().loadFunction) {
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

// The header "KEY,English,French" gives mLanguages {English, French}, and "HI,Hello,Bonjour" then
// stores {Hello, Bonjour} under HI. A table without a language column is refused before any state
// changes.
bool ReadTable(std::string_view text) {
    std::vector<std::vector<std::string>> rows = engine::ReadCsv(text);
    if (rows.empty() || rows.front().size() < 2) {
        return false;
    }
    State& s = S();
    s.mLanguages.assign(rows.front().begin() + 1, rows.front().end());
    s.mDictionary.clear();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string>& row = rows[r];
        // Rows with a key but no text column are dropped too, so a stored row has at least one
        // text and Get may call front() on it.
        if (row.size() < 2 || row.front().empty()) {
            continue;
        }
        std::vector<std::string> texts(std::make_move_iterator(row.begin() + 1), std::make_move_iterator(row.end()));
        // try_emplace leaves `texts` alone when the key is already there.
        const auto [entry, added] = s.mDictionary.try_emplace(row.front(), std::move(texts));
        // The last row with a given key wins.
        if (!added) {
            engine::LogWarning("Localization key '" + row.front() + "' is already present");
            entry->second = std::move(texts);
        }
    }
    return true;
}

// The older form: one file per language, named after it.
void ReadLanguageFile(const std::string& language) {
    State& s = S();
    const std::optional<std::string> text = LoadText(language);
    // localizationHasBeenSet stays false here, so a later Get tries to load again.
    if (!text) {
        return;
    }
    s.mOldDictionary.clear();
    for (auto& [key, value] : engine::ReadKeyValues(*text)) {
        s.mOldDictionary.insert_or_assign(std::move(key), std::move(value));
    }
    // One language at index 0 keeps the name list and the index in step, as with a table.
    s.mLanguages = {language};
    s.mLanguage = language;
    s.mLanguageIndex = 0;
    s.localizationHasBeenSet = true;
}

// fallbackLanguage names the file to read when there is no usable table; with a table it is not
// used.
void LoadDictionary(const std::string& fallbackLanguage) {
    State& s = S();
    if (s.localizationHasBeenSet) {
        return;
    }
    const std::optional<std::string> table = LoadText(std::string(Localization::TableName));
    if (!table || !ReadTable(*table)) {
        ReadLanguageFile(fallbackLanguage);
        return;
    }
    s.localizationHasBeenSet = true;
    // The saved language may be missing from the table. The index is still -1, so Get checks the
    // name later.
    s.mLanguage = engine::Preferences::GetString(Localization::LanguagePreference, s.mLanguages.front());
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

void SelectLanguage(const std::string& language) {
    State& s = S();
    s.mLanguage = language;
    // Stays -1 when the table lacks the language: nothing is saved or announced, and the next Get
    // falls back to column 0.
    s.mLanguageIndex = -1;
    if (s.mDictionary.empty()) {
        return;
    }
    const int index = IndexOf(s.mLanguages, language);
    if (index < 0) {
        return;
    }
    s.mOldDictionary.clear();
    s.mLanguageIndex = index;
    // The index is already set, so listeners and widgets that fetch their texts below get the new
    // language.
    engine::Preferences::SetString(Localization::LanguagePreference, language);
    Localization::onLocalize.Raise();
    BroadcastToWidgetRoots();
}

// Must follow SelectLanguage, as the answer is read from the chosen column. A missing key comes
// back as "USE_SYSTEM_FONT", which is not "YES", so the flag is false.
void UpdateSystemFontFlag() { S().shouldUseSystemFont = Localization::Get("USE_SYSTEM_FONT") == "YES"; }

// The order is debug override, system language if loaded, starting language, default. It searches
// mLanguages, so the texts must be loaded first. Only the system language is checked against that
// list.
std::string ChooseLanguage() {
    const std::string defaultLanguage(Localization::defaultLanguage);
    const LocalizationVariables* variables = LocalizationVariables::instance();
    const std::string& system = engine::Application::SystemLanguage();
    if (variables != nullptr && !variables->debugLanguageOverride.empty()) {
        const std::string& language = variables->debugLanguageOverride;
        engine::LogInfo(engine::Format("Debug language {0} used instead of system language {1}", language, system));
        const std::string tag(Localization::CultureTagOf(language));
        // Only the debug override changes the engine's culture here.
        engine::SetCurrentCulture(tag);
        engine::LogInfo("Setting culture to " + tag + " for debug language override");
        return language;
    }
    if (IndexOf(S().mLanguages, system) >= 0) {
        return system;
    }
    if (variables != nullptr && !variables->startingLanguage.empty()) {
        engine::LogInfo(engine::Format("No language file supports system language {0} so using {1}", system,
                                       variables->startingLanguage));
        return variables->startingLanguage;
    }
    engine::LogInfo(
        engine::Format("{0} not supported and no starting language set, so using {1}", system, defaultLanguage));
    return defaultLanguage;
}

// Column 0 stands in for a language the table lacks.
void ResolveLanguageIndex() {
    State& s = S();
    s.mLanguageIndex = IndexOf(s.mLanguages, s.mLanguage);
    if (s.mLanguageIndex >= 0) {
        return;
    }
    s.mLanguageIndex = 0;
    // Logged before mLanguage is overwritten, so the warning names the language that was asked
    // for. Get has already ruled out an empty list, which front() needs.
    engine::LogWarning("Language not found: " + s.mLanguage);
    s.mLanguage = s.mLanguages.front();
}

} // namespace

void Localization::Init() {
    LoadDictionary(std::string(defaultLanguage));
    SelectLanguage(ChooseLanguage());
    UpdateSystemFontFlag();
    S().initialised = true;
}

bool Localization::Initialised() { return S().initialised; }

std::string Localization::Get(std::string_view key, bool /*warnIfMissing*/) {
    if (key.empty()) {
        return {};
    }
    State& s = S();
    if (!s.localizationHasBeenSet) {
        // With no table, the saved language names the file to load.
        LoadDictionary(engine::Preferences::GetString(LanguagePreference, defaultLanguage));
    }
    if (s.mLanguages.empty()) {
        engine::LogError("No localization data present");
        return {};
    }
    if (s.mLanguageIndex < 0) {
        ResolveLanguageIndex();
    }
    if (const auto row = s.mDictionary.find(key); row != s.mDictionary.end()) {
        const std::vector<std::string>& texts = row->second;
        const auto index = static_cast<std::size_t>(s.mLanguageIndex);
        // With English, French and German columns, the row {Yes, Oui} has no index 2, so German
        // gets "Yes". An empty cell falls back to the first column in the same way.
        return index < texts.size() && !texts[index].empty() ? texts[index] : texts.front();
    }
    if (const auto old = s.mOldDictionary.find(key); old != s.mOldDictionary.end()) {
        return old->second;
    }
    // An unknown key is returned as its own text, so it shows on screen rather than leaving a gap.
    return std::string(key);
}

std::string Localization::ReplacePlaceholders(std::string text, std::span<const std::string> args) {
    // Turns a typed backslash and n into a line break. It runs before the arguments go in, so
    // theirs are kept as they are.
    text = engine::ReplaceAll(std::move(text), "\\n", "\n");
    static constexpr std::array<std::string_view, 3> placeholders{"{0}", "{1}", "{2}"};
    // "{0} of {1}" with 3 and 10 gives "3 of 10". Replacement is one after another, so a "{1}"
    // inside the first argument is filled by the second. Arguments past the third are ignored.
    for (std::size_t i = 0; i < args.size() && i < placeholders.size(); ++i) {
        text = engine::ReplaceAll(std::move(text), placeholders[i], args[i]);
    }
    return text;
}

// The small addition lifts a value just under a whole number: 2.99995 becomes 3, not 2.
std::string Localization::PunctuatedNumber(float value, int limit) {
    // In double, so a cost of the largest float never meets an int conversion.
    const double whole = std::floor(static_cast<double>(value) + 0.0001);
    // The limit itself is capped too: 1000 with limit 1000 gives "1000+", without grouping.
    // Written as a negation so that NaN also ends here.
    if (!(whole < static_cast<double>(limit))) {
        return engine::Format("{0}{1}", limit, "+");
    }
    // Grouping follows the game's language, not the engine's current culture.
    const std::string grouped = engine::FormatN0(whole, CultureTagOf(S().mLanguage));
    return engine::ReplaceAll(grouped, Interpunct, " ");
}

// Returns a copy. A load on demand also sets the language, so the error means that nothing has
// been loaded or chosen yet.
std::string Localization::language() {
    const std::string& current = S().mLanguage;
    if (current.empty()) {
        engine::LogError("Getting Language before it's been set. Call Localization.Init() before now");
    }
    return current;
}

void Localization::SetLanguage(std::string_view language) {
    if (S().mLanguage == language) {
        return;
    }
    // Copied first, because the view may point into Languages(), whose strings a load replaces.
    const std::string name(language);
    S().mLanguage = name;
    LoadDictionary(name);
    // A first load puts the saved language in mLanguage, so the requested one is set again here.
    SelectLanguage(name);
    UpdateSystemFontFlag();
}

// A reference to the live list: empty before loading, and changed by a load or a reset.
const std::vector<std::string>& Localization::Languages() { return S().mLanguages; }

bool Localization::ShouldUseSystemFont() { return S().shouldUseSystemFont; }

// Names match exactly, case included. Those not listed, English among them, get "EN-US".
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

// Takes effect at the next load, so it must be set before the texts are first loaded.
void Localization::SetLoadFunction(LoadFunction load) { S().loadFunction = std::move(load); }

} // namespace squelbo
