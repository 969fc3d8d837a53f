/*
 * Checks how quest kinds judge a run and how the quest database finds quests and prices a skip.
 * The first tests fill a GameStats by hand and ask the quest directly, with no engine running.
 * Tests that read sentences start a harness on the shipped content, because the words come from
 * its text table. The second argument of the quest calls is the pass, which selects the target
 * and, for squash quests, the name.
 */
#include "content/GameStats.h"
#include "content/QuestDatabase.h"
#include "content/QuestKinds.h"
#include "hill/CurrentHill.h"

#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

using engine::LogLevel;

// A target that is the same on every pass: the list holds one value and the step added after it is
// 0.
QuestRequirementInt Fixed(int value) { return QuestRequirementInt{{value}, value, 0}; }

TEST(QuestKindsTest, ColourBullyBeastFailsOnAnyOtherColourAndIgnoresUncoloured) {
    QuestColourBullyBeast quest;
    quest.ColourIndex = 0;
    quest.Distance = Fixed(80);

    GameStats nothing;
    // 100 metres is enough for the target of 80, so the colour alone decides the next two cases.
    // The last case, at 79, is one metre short.
    nothing.MetersFlown = 100;
    EXPECT_TRUE(quest.CompletedByCurrentRun(nothing, 0));

    GameStats own = nothing;
    own.ObstacleSquashed("Creature1A", 0);
    own.ObstacleSquashed("LittleChap", GameStats::NoColour);
    EXPECT_TRUE(quest.CompletedByCurrentRun(own, 0));
    EXPECT_FALSE(quest.CannotComplete(own, 0));

    GameStats other = nothing;
    // Even a distance far beyond the target cannot make up for one squash of another colour.
    other.MetersFlown = 5000;
    other.ObstacleSquashed("Creature1A", 1);
    EXPECT_TRUE(quest.CannotComplete(other, 0));
    EXPECT_FALSE(quest.CompletedByCurrentRun(other, 0));

    GameStats tooShort;
    tooShort.MetersFlown = 79;
    EXPECT_FALSE(quest.CompletedByCurrentRun(tooShort, 0));
}

TEST(QuestKindsTest, AvoidFailsOnOneBounceAndIgnoresTheSplatFinger) {
    const QuestAvoid quest;
    GameStats stats;
    // An empty run already completes this quest, and a single bounce then rules it out for the
    // rest of the run.
    EXPECT_TRUE(quest.CompletedByCurrentRun(stats, 0));
    stats.ObstacleBounced("Rock");
    EXPECT_FALSE(quest.CompletedByCurrentRun(stats, 0));
    EXPECT_TRUE(quest.CannotComplete(stats, 0));
    EXPECT_FALSE(quest.SplatFingerAffectsStats(nullptr));
    EXPECT_TRUE(QuestDistance().SplatFingerAffectsStats(nullptr));
}

TEST(QuestKindsTest, RowsShowTheCurrentRowButPassOnTheLongest) {
    QuestObstacleSquashRow squashRow;
    squashRow.ObstacleName = "A";
    squashRow.Count = Fixed(3);
    QuestObstacleBounceRow bounceRow;
    bounceRow.ObstacleName = "A";
    bounceRow.Count = Fixed(2);
    QuestColourMonster colourRow;
    colourRow.ColourIndex = 2;
    colourRow.InARow = true;
    colourRow.Count = Fixed(2);

    // The run is bounce A twice, squash A three times, bounce A, squash B. The longest rows are
    // three squashes of A, two bounces of A and three squashes in colour 2, so each quest passes.
    // The last squash ends all three current rows: it has another name, is no bounce and has no
    // colour.
    GameStats stats;
    stats.ObstacleBounced("A");
    stats.ObstacleBounced("A");
    for (int i = 0; i < 3; ++i) {
        stats.ObstacleSquashed("A", 2);
    }
    stats.ObstacleBounced("A"); // bounces do not break a squash row
    stats.ObstacleSquashed("B", GameStats::NoColour);

    EXPECT_EQ(squashRow.Progress(stats, 0), 0);
    EXPECT_TRUE(squashRow.CompletedByCurrentRun(stats, 0));
    EXPECT_EQ(bounceRow.Progress(stats, 0), 0);
    EXPECT_TRUE(bounceRow.CompletedByCurrentRun(stats, 0));
    EXPECT_EQ(colourRow.Progress(stats, 0), 0);
    EXPECT_TRUE(colourRow.CompletedByCurrentRun(stats, 0));
    EXPECT_TRUE(squashRow.HasProgressCounter());
}

// The shipped text table, for the quests' sentences.
engine::EngineConfig ShippedTexts() {
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    // Only the content root differs from the test configuration.
    config.ContentRoot = SQUELBO_ASSETS_DIR;
    return config;
}

TEST(QuestKindsTest, SquashQuestAsksForTheNextNameOnLaterPasses) {
    engine::test::Harness harness(ShippedTexts());
    QuestObstacleSquash quest;
    quest.ObstacleNames.Values = {"A", "B"};
    // Passes 0 and 1 take 2 and 3 from the list, and pass 2 adds the step for 3 + 1 = 4. The names
    // run out after B, so pass 2 keeps asking for B.
    quest.Count = QuestRequirementInt{{2, 3}, 10, 1};
    GameStats stats;
    stats.ObstacleSquashed("A", 0);
    stats.ObstacleSquashed("A", 0);
    stats.ObstacleSquashed("B", 0);

    EXPECT_TRUE(quest.CompletedByCurrentRun(stats, 0));
    // Only B counts on pass 1, so the two squashes of A that completed pass 0 add nothing.
    EXPECT_EQ(quest.Progress(stats, 1), 1);
    EXPECT_EQ(quest.TargetCount(1), 3);
    EXPECT_FALSE(quest.CompletedByCurrentRun(stats, 1));
    EXPECT_EQ(quest.Description(2), "Squash 4 MONSTER_PL_B"); // a monster without a plural name shows its key
}

TEST(QuestKindsTest, DistanceTextUsesTheIterationDistance) {
    engine::test::Harness harness(ShippedTexts());
    harness.Build("Hill", [](engine::Object& root) { root.AddComponent<CurrentHill>()->SetID(3); });
    QuestDistanceFinal quest;
    // Pass 1 is one step past the only listed distance: 150 + 50 = 200.
    quest.Distance = QuestRequirementInt{{150}, 300, 50};
    quest.DescriptionKey = "{0} {1}";
    EXPECT_EQ(quest.Description(1), "Old Squelch 200");
    quest.Distance = QuestRequirementInt{{1500}, 3000, 50};
    // The counter shows pass 0's distance, with a comma between thousands and the unit added.
    EXPECT_EQ(quest.CounterText(GameStats(), 0), "1,500M");
}

class QuestDatabaseTest : public ::testing::Test {
protected:
    // A database with one list for hill 2 holding two quests.
    void SetUp() override {
        _harness.Build("Quests", [](engine::Object& root) {
            // The list sits on an inert child of the root, and the database is added last, when
            // the list and its quests are already in place.
            engine::Object* hill = engine::World::Current().CreateInert("Hill2", &root);
            auto list = hill->AddComponent<HillQuests>();
            list->HillID = 2;
            list->MinSkipCost = 10;
            list->SkipCostIncrament = 5;
            list->MaxSkipCost = 1000;
            // The order here sets the quest indices: avoid is 0 and distance is 1.
            list->Quests = {hill->AddComponent<QuestAvoid>(), hill->AddComponent<QuestDistance>()};
            root.AddComponent<QuestDatabase>();
        });
    }

    engine::test::Harness _harness;
};

TEST_F(QuestDatabaseTest, FindsListsByHillAndLogsMissingOnes) {
    const QuestDatabase* database = QuestDatabase::Instance();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->QuestCount(2), 2);
    EXPECT_NE(dynamic_cast<QuestDistance*>(database->GetQuest(2, 1)), nullptr);
    // Index 1 in pass 3 is quest number 1 + 2 × 3 = 7: min(10 + 35, 1000) halved.
    EXPECT_EQ(database->GetSkipCost(2, 1, 3), 22);

    engine::test::LogCapture log;
    // Index 2 is one past the last quest. Both a missing quest and a missing list are logged, and
    // callers get null, 0 or a cost no one can pay.
    EXPECT_EQ(database->GetQuest(2, 2), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No Quest number 2 for hill 2"));
    EXPECT_EQ(database->QuestCount(4), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No Quests for hill 4"));
    EXPECT_EQ(database->GetSkipCost(4, 0, 0), std::numeric_limits<float>::max());
}

} // namespace
} // namespace squelbo
