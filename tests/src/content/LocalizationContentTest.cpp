/*
 * Checks the shipped translation table from two sides. The fixture parses the CSV directly, so
 * structure, placeholders and key coverage are tested on raw rows, with the needed keys gathered
 * from a list in code and from the JSON of hills, obstacles, quests and scenes. The last test
 * instead loads the same table through Localization and the content store, and switches language
 * at run time. Missing keys are reported one by one together with the place that asks for them, so
 * a single run shows all the gaps it reaches.
 */
#include "foundation/Localization.h"

#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/text/Csv.h"
#include "engine/text/Format.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

const std::string Assets = SQUELBO_ASSETS_DIR;

// Binary mode keeps the bytes as stored, line endings included. A file that can't be opened gives
// an empty string rather than an exception.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parsing throws on malformed text, and also on the empty text ReadFile gives for an unreadable
// file, so a bad path fails the test instead of passing as an empty document.
nlohmann::json ReadJson(const std::string& path) { return nlohmann::json::parse(ReadFile(path)); }

// Calls visit(fields, type) for every component below a scene or template node.
template <class F>
void ForEachComponent(const nlohmann::json& node, const F& visit) {
    // A node counts as a component when it has both type and fields. The walk then goes on into
    // all its children, fields included, so components nested at any depth are found; plain values
    // end the recursion.
    if (node.is_object()) {
        if (node.contains("type") && node.contains("fields")) {
            visit(node["fields"], node["type"].get<std::string>());
        }
        for (const auto& [name, child] : node.items()) {
            ForEachComponent(child, visit);
        }
    } else if (node.is_array()) {
        for (const auto& child : node) {
            ForEachComponent(child, visit);
        }
    }
}

// Returns a set, so order and repetition don't matter: "{1} of {0}, {0}" gives {0} and {1}. A
// translation may therefore move its placeholders around. The braces and anything between them are
// kept, so "{0:00}" would differ from "{0}".
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[^}]*\})");
    std::set<std::string> found;
    const auto end = std::sregex_iterator();
    for (auto match = std::sregex_iterator(text.begin(), text.end(), placeholder); match != end; ++match) {
        found.insert(match->str());
    }
    return found;
}

// The shipped table as the game reads it.
class LocalizationContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        rows = engine::ReadCsv(ReadFile(Assets + "/Localization.csv"));
        // Fatal on purpose: when SetUp fails this way the test body is not run, so the tests can
        // use rows.front() freely. Row 0 is the header and its first cell is left out of the keys.
        ASSERT_GE(rows.size(), 2u);
        for (std::size_t r = 1; r < rows.size(); ++r) {
            keys.insert(rows[r].front());
        }
    }

    void ExpectKey(const std::string& key, const std::string& source) const {
        EXPECT_TRUE(keys.count(key) == 1) << key << " (" << source << ")";
    }

    std::vector<std::vector<std::string>> rows;
    std::set<std::string> keys;
};

TEST_F(LocalizationContentTest, HeaderIsKeyThenEnglishAndEveryRowIsCompleteAndUnique) {
    const std::vector<std::string>& header = rows.front();
    // Four columns means the key plus at least three languages. English has a fixed position
    // because the placeholder test reads it as column 1; French and German may stand anywhere
    // after the key.
    ASSERT_GE(header.size(), 4u);
    EXPECT_EQ(header[0], "Key");
    EXPECT_EQ(header[1], "English");
    const std::set<std::string> languages(header.begin() + 1, header.end());
    EXPECT_TRUE(languages.count("French") == 1 && languages.count("German") == 1);

    std::set<std::string> seen;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        // The width must match before the cells are visited, since the loop below uses the same
        // column number to index the header.
        ASSERT_EQ(row.size(), header.size()) << "row " << r << " " << row.front();
        // insert reports false in second when the key was already there, which catches duplicates
        // that the fixture's key set silently merges.
        EXPECT_TRUE(seen.insert(row.front()).second) << "duplicate key " << row.front();
        for (std::size_t column = 1; column < row.size(); ++column) {
            EXPECT_FALSE(row[column].empty()) << row.front() << " has no " << header[column];
        }
    }
}

TEST_F(LocalizationContentTest, TranslationsKeepTheEnglishPlaceholders) {
    const std::set<std::string> allowed{"{0}", "{1}", "{2}"};
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        // English is the reference: its placeholders must be among the three allowed ones, and the
        // other languages, from column 2 on, must use exactly the same set.
        const std::set<std::string> english = Placeholders(row[1]);
        for (const std::string& placeholder : english) {
            EXPECT_TRUE(allowed.count(placeholder) == 1) << row.front() << ": " << placeholder;
        }
        for (std::size_t column = 2; column < row.size(); ++column) {
            EXPECT_EQ(Placeholders(row[column]), english) << row.front() << " in " << rows.front()[column];
        }
    }
}

TEST_F(LocalizationContentTest, EveryKeyTheGameAsksForIsPresent) {
    // Keys the code builds or names itself.
    std::vector<std::string> code{"USE_SYSTEM_FONT", "Game_Title", "TIP_DEMO", "QUEST_01", "QUEST_02", "QUEST_03",
                                  "QUEST_04", "QUEST_05", "QUEST_06", "QUEST_07", "QUEST_08", "QUEST_09",
                                  "QUEST_FullClayJacket", "QUESTS_Avoid", "QUESTS_Tracker1", "QUESTS_Tracker2",
                                  "QUESTS_Won1", "QUESTS_Won2", "QUESTS_Won2a", "QUESTS_Won4", "QUESTS_Skip",
                                  "QUESTS_SkipCost", "QUESTS_Failed", "PRIZE_Distance", "POWERUP_Shrink",
                                  "POWERUP_ClayBoost", "POWERUP_FieryBonus", "POWERUP_Splat", "POWERUP_Title",
                                  "POWERPLAY_PICKER_buy", "POWERPLAY_PICKER_cost", "MONSTERLOVE_Beat",
                                  "MONSTERLOVE_Locked", "OFFLINE_ConnectionErrorTitle",
                                  "OFFLINE_InternetRequiredMessage", "OFFLINE_TryAgainButton", "PROMPT_04",
                                  "PROMPT_05", "FREECLAY_Reward"};
    // The 00 format pads to two digits, so the keys run from TIP_01 to TIP_19; the boss names
    // below are not padded.
    for (int tip = 1; tip <= 19; ++tip) {
        code.push_back(engine::Format("TIP_{0:00}", tip));
    }
    for (int tip = 1; tip <= 9; ++tip) {
        code.push_back(engine::Format("TIPML_{0:00}", tip));
    }
    for (int hill = 1; hill <= 5; ++hill) {
        code.push_back(engine::Format("BOSS_Name_{0}", hill));
    }
    for (const std::string& key : code) {
        ExpectKey(key, "code");
    }

    // The counters in this test guard against passing on nothing: if a folder or a type name
    // changed, no component would match and no key would be checked.
    int hills = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Assets + "/Hills/AllHills")) {
        ForEachComponent(ReadJson(entry.path().string()), [&](const nlohmann::json& fields, const std::string& type) {
            if (type == "HillDefinition") {
                ExpectKey(fields.at("_Name").get<std::string>(), entry.path().filename().string());
                ++hills;
            }
        });
    }
    EXPECT_EQ(hills, 5);

    int moulds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Assets + "/Obstacles/Database")) {
        const nlohmann::json definition = ReadJson(entry.path().string());
        ForEachComponent(definition, [&](const nlohmann::json& fields, const std::string& type) {
            // A definition without the flag counts as not purchasable and needs no shop text.
            if (type == "ObstacleDefinition" && fields.value("_CanBePurchased", false)) {
                // The key is built from the root object's name, not the file name: a root called
                // Blob needs MONSTER_Blob.
                ExpectKey("MONSTER_" + definition["root"]["name"].get<std::string>(), "shop");
                ++moulds;
            }
        });
    }
    EXPECT_GT(moulds, 0);

    int quests = 0;
    ForEachComponent(ReadJson(Assets + "/Scenes/Shared/Global.template.json"), [&](const nlohmann::json& fields,
                                                                                   const std::string& type) {
        // Quest components are recognised by the prefix of their type name, and the database that
        // shares the prefix is left out. The fields below are optional, as quest types differ in
        // what they carry.
        if (!type.starts_with("Quest") || type == "QuestDatabase") {
            return;
        }
        ++quests;
        if (fields.contains("_DescriptionKey")) {
            ExpectKey(fields["_DescriptionKey"].get<std::string>(), type);
        }
        if (fields.contains("_ColourNameKey")) {
            ExpectKey(fields["_ColourNameKey"].get<std::string>(), type);
        }
        if (fields.contains("_ObstacleName")) {
            ExpectKey("MONSTER_PL_" + fields["_ObstacleName"].get<std::string>(), type);
        }
        // A quest may name several obstacles; the list sits one level down, under _Values, and its
        // entries use the same plural key prefix as a single name.
        if (fields.contains("_ObstacleNames")) {
            for (const auto& name : fields["_ObstacleNames"]["_Values"]) {
                ExpectKey("MONSTER_PL_" + name.get<std::string>(), type);
            }
        }
    });
    EXPECT_GT(quests, 0);

    int texts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Assets + "/Scenes")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ForEachComponent(ReadJson(entry.path().string()), [&](const nlohmann::json& fields, const std::string& type) {
            // A text component with no key of its own is skipped, not reported.
            if (type == "LocalisableText" && fields.contains("LocalisationKey")) {
                ExpectKey(fields["LocalisationKey"].get<std::string>(), entry.path().filename().string());
                ++texts;
            }
        });
    }
    EXPECT_GT(texts, 0);
}

// The quest card's best MonsterLove score is the furthest the ball got, so it reads as a distance
// does in each language.
TEST_F(LocalizationContentTest, TheMonsterLoveScoreToBeatIsWrittenAsADistance) {
    // Returns a copy of the row, or an empty one for an unknown key. The assertions below turn a
    // missing row into a failure before any column is read.
    const auto row = [this](const std::string& key) {
        const auto found = std::find_if(rows.begin(), rows.end(), [&key](const auto& r) { return r.front() == key; });
        return found == rows.end() ? std::vector<std::string>() : *found;
    };
    const std::vector<std::string> beat = row("MONSTERLOVE_Beat");
    const std::vector<std::string> distance = row("PRIZE_Distance");
    ASSERT_FALSE(beat.empty());
    ASSERT_EQ(beat.size(), distance.size());
    for (std::size_t column = 1; column < beat.size(); ++column) {
        // The whole distance text must occur inside the score text, spacing included: with "{0} m"
        // as the distance, "Beat {0} m" passes and "Beat {0}m" fails.
        EXPECT_NE(beat[column].find(distance[column]), std::string::npos) << beat[column] << " in " << rows.front()[column];
    }
}

TEST(LocalizationShippedTableTest, LoadsThroughTheContentStoreInEveryLanguage) {
    // Created before the harness so that messages logged while it starts up are captured too.
    engine::test::LogCapture log;
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    config.ContentRoot = Assets;
    // Init has to pick the language up from the system setting, so a language other than English
    // shows that the setting was really used.
    config.SystemLanguage = "German";
    engine::test::Harness harness(config);

    Localization::Init();
    EXPECT_EQ(Localization::Language(), "German");
    EXPECT_FALSE(Localization::ShouldUseSystemFont());
    EXPECT_EQ(Localization::GetFor3DText("PRIZE_Distance", 250), "250 m");
    // The key coming back unchanged would mean that no text was found for it.
    EXPECT_NE(Localization::Get("HILL_Title_1"), "HILL_Title_1");
    Localization::SetLanguage("English");
    EXPECT_EQ(Localization::Get("Game_Title"), "Squelbo");
    // German writes a space before the unit and English does not, so this result proves that
    // SetLanguage replaced the texts.
    EXPECT_EQ(Localization::GetFor3DText("PRIZE_Distance", 250), "250m");
    log.ExpectNoErrors();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

} // namespace
} // namespace squelbo
