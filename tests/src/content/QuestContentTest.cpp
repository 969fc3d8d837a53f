/*
 * Loads the shipped global scene and checks that its quests, quest icons and prizes agree with one
 * another and with the five hills. The tests read the databases through their instances after
 * SetUp has loaded the scene and run one frame. Log capture starts before loading, so the final
 * counts in the quest and prize list tests cover complaints from loading as well as from the
 * test's own calls. Changing shipped content can therefore fail a test here without any code
 * having changed.
 */
#include "content/PrizeDatabase.h"
#include "content/QuestDatabase.h"
#include "content/QuestKinds.h"
#include "src/ShippedGame.h"
#include "ui/UISpriteAnimationControlled.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetSprite.h"

#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

namespace squelbo {
namespace {

using engine::LogLevel;

constexpr int HillCount = 5;
// Index 6 must exist, so a list needs at least seven quests.
constexpr int MinQuestsPerHill = 7; // a demo build starts at quest index 6
// Quest icons use frames 0 to 23 and the failed mark is frame 24, so a sheet needs at least 25
// frames.
constexpr int QuestIconFrames = 24; // the sheet's last frame is the failed icon
constexpr int UpgradeLevels = 5;

// The quest and prize databases of the shipped global scene, loaded as the game loads it.
class QuestContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The harness is created here and not as a plain member, so that a failed load can be
        // asserted. A fatal failure in SetUp keeps the test body from running.
        _harness = std::make_unique<engine::test::Harness>(ShippedGameConfig());
        ASSERT_TRUE(_harness->LoadScene("Global").IsDone());
        _harness->RunFrames(1);
    }

    // Declared before the harness so that it is already capturing when loading starts and is
    // destroyed only after the harness has gone.
    engine::test::LogCapture _log;
    std::unique_ptr<engine::test::Harness> _harness;
};

// Collects the target count for passes 0 to passes - 1. The description is asked for only for what
// it may log; its text is dropped and the caller's log counts pick up any complaint.
std::vector<int> RequirementValues(const Quest& quest, int passes) {
    std::vector<int> values;
    for (int pass = 0; pass < passes; ++pass) {
        quest.Description(pass); // logs when a text requirement is empty
        values.push_back(quest.TargetCount(pass));
    }
    return values;
}

TEST_F(QuestContentTest, EveryHillHasAFullQuestList) {
    const QuestDatabase* database = QuestDatabase::Instance();
    ASSERT_NE(database, nullptr);
    for (int hill = 1; hill <= HillCount; ++hill) {
        const HillQuests* list = database->ListForHill(hill);
        // Missing lists and quests stop the test because the lines after them dereference the
        // pointer. Wrong values only record a failure, so one run reports them all.
        ASSERT_NE(list, nullptr) << "hill " << hill;
        ASSERT_GE(list->QuestCount(), MinQuestsPerHill) << "hill " << hill;
        EXPECT_GT(list->SkipCost(0), 0) << "hill " << hill;
        for (int index = 0; index < list->QuestCount(); ++index) {
            const Quest* quest = list->GetQuest(index);
            ASSERT_NE(quest, nullptr) << "hill " << hill << " quest " << index;
            for (int pass = 0; pass < 6; ++pass) {
                // An icon may change from pass to pass, so several passes are checked. Frame 24 is
                // refused because a quest would then look failed.
                const int icon = quest->IconIndex.ValueRequired(pass);
                EXPECT_TRUE(icon >= 0 && icon < QuestIconFrames) << "hill " << hill << " quest " << index;
            }
            // Requirements never shrink on a later pass.
            const std::vector<int> targets = RequirementValues(*quest, 8);
            EXPECT_TRUE(std::is_sorted(targets.begin(), targets.end())) << "hill " << hill << " quest " << index;
            if (const auto* squash = dynamic_cast<const QuestObstacleSquash*>(quest)) {
                EXPECT_FALSE(squash->ObstacleNames.Values.empty());
                for (const std::string& name : squash->ObstacleNames.Values) {
                    // The whole name must match and carry this hill's number: on hill 3 only
                    // Creature3A to Creature3E pass.
                    EXPECT_TRUE(std::regex_match(name, std::regex("Creature" + std::to_string(hill) + "[A-E]"))) << name;
                }
            }
        }
    }
    // Pins one shipped number, the first quest's target on its third pass, and must be updated if
    // that quest is retuned.
    EXPECT_EQ(database->GetQuest(1, 0)->TargetCount(2), 11);
    // These counts come last because the loops above call methods that may log.
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
}

// The first hill teaches the basics: its boss is met without buying or launching a power play.
TEST_F(QuestContentTest, TheFirstHillsQuestsNeedNoPowerPlay) {
    const HillQuests* list = QuestDatabase::Instance()->ListForHill(1);
    ASSERT_NE(list, nullptr);
    for (int index = 0; index < list->QuestCount(); ++index) {
        // The cast gives null for any other kind of quest, so null is the passing result.
        EXPECT_EQ(dynamic_cast<const QuestSquashWithPowerup*>(list->GetQuest(index)), nullptr) << "quest " << index;
    }
}

// The quest card and counter clone the hill's icon template, show it at a hundredth of its size
// and set its frame to the quest's icon or to the failed mark after the last quest icon.
TEST_F(QuestContentTest, EveryHillsQuestIconsCoverItsQuestsAndTheFailedMark) {
    constexpr double CloneScale = 0.01;
    for (int hill = 1; hill <= HillCount; ++hill) {
        const std::string path = "GUI/QuestIcons/QuestIconHill" + std::to_string(hill);
        SCOPED_TRACE(path);
        const auto icons = engine::ContentStore::Instance().Load<engine::Template>(path);
        ASSERT_TRUE(icons != nullptr && icons->Root() != nullptr);
        const engine::Object& root = *icons->Root();
        const auto* animation = root.GetComponent<UISpriteAnimationControlled>();
        ASSERT_NE(animation, nullptr);
        EXPECT_GE(animation->Animation.Frames.size(), static_cast<std::size_t>(QuestIconFrames + 1));
        const auto* sprite = root.GetComponent<engine::WidgetSprite>();
        ASSERT_TRUE(sprite != nullptr && sprite->Atlas);
        // The atlas may sit on the template's root or anywhere below it. The separate comparison
        // covers the root itself.
        EXPECT_TRUE(sprite->Atlas->GetObject().IsDescendantOf(root) || &sprite->Atlas->GetObject() == &root)
            << "a template carries its own atlas";
        for (const std::string& frame : animation->Animation.Frames) {
            // Atlas entries are named by prefix and frame together, so a wrong prefix would fail
            // for every frame.
            EXPECT_TRUE(sprite->Atlas->Has(animation->Prefix + frame)) << frame;
        }
        // At a hundredth of its size, a sprite must be 3200 to 12800 wide to show as 32 to 128
        // units.
        const double shown = sprite->Width * CloneScale;
        EXPECT_TRUE(shown >= 32 && shown <= 128) << "shown " << shown << " units across";
    }
}

TEST_F(QuestContentTest, EveryHillHasAPrizeListThatFitsItsHill) {
    const PrizeDatabase* database = PrizeDatabase::Instance();
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(database->HillPrizesList.size(), static_cast<size_t>(HillCount));
    // The set alone would hide a repeated hill and the size alone would accept one. Together they
    // require each id from 1 to 5 exactly once: 1, 2, 3, 4, 4 has the right size but lacks 5.
    std::set<int> ids;
    for (const HillPrizeDefintions& hill : database->HillPrizesList) {
        ids.insert(hill.HillID);
        const PrizeBeanFormula& formula = hill.Formula;
        ASSERT_FALSE(formula.FirstFewPrizeBeans.empty()) << "hill " << hill.HillID;
        EXPECT_TRUE(std::all_of(formula.FirstFewPrizeBeans.begin(), formula.FirstFewPrizeBeans.end(),
                                [](int beans) { return beans > 0; }));
        EXPECT_GT(formula.MaxBeans, 0);
        EXPECT_GT(hill.NumPrizes(), 0);
        for (const PrizeDefinition& prize : hill.PrizeList) {
            EXPECT_GT(prize.Beans(), 0) << prize.GetDebugString();
            // Levels count from zero, so 4 is the highest a prize may wait for.
            EXPECT_TRUE(prize.HillUpgrade >= 0 && prize.HillUpgrade < UpgradeLevels) << prize.GetDebugString();
            const PrizeDefinitionData& data = prize.Data;
            // Each type is checked on the field it uses: a mould by its name, clay by its amount,
            // and a power play by its hill id, which must be the hill that owns the list.
            switch (data.Type) {
            case PrizeType::Mould:
                EXPECT_TRUE(std::regex_match(data.Name, std::regex("Creature" + std::to_string(hill.HillID) + "[A-E]")))
                    << data.Name;
                break;
            case PrizeType::Clay: EXPECT_GT(data.Value, 0); break;
            case PrizeType::PowerPlay: EXPECT_EQ(data.ID, hill.HillID); break;
            case PrizeType::Vedoru: break;
            // Hill, hill upgrade and powerup mould prizes end up here, since awarding them only
            // logs an error.
            default: ADD_FAILURE() << "retired prize type on hill " << hill.HillID; break;
            }
        }
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5}));
    // A new save's first prize opens the prize machine.
    EXPECT_EQ(database->PrizeForHill(1, 0)->Data.Type, PrizeType::Vedoru);
    EXPECT_EQ(database->PrizeForHill(1, 0)->Beans(), 25);
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace squelbo
