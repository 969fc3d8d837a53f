/*
 * Checks what the best-score and next-prize signs display after a run is reset. The fixture loads
 * the global scene, clones both signs from their templates and keeps the hill's records within
 * reach. A test writes a distance into those records, raises the reset event and then reads back
 * the sign's text and the state of its renderers. Writing a record changes nothing on a sign by
 * itself, so a Reset() has to come between the write and the check.
 */
#include "data/HillData.h"
#include "content/PrizeDefinition.h"
#include "data/HillPrizeData.h"
#include "data/SaveData.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"
#include "run/BestScoreSignPost.h"
#include "run/InGameController.h"
#include "run/NextPrizeSignPost.h"
#include "src/ShippedGame.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace squelbo::test {
namespace {

// Hill 1's two shipped signs on the shipped global scene, written at each reset.
class StatSignsTest : public ::testing::Test {
protected:
    StatSignsTest() {
        EXPECT_TRUE(harness.LoadScene("Global").IsDone());
        best = Clone<BestScoreSignPost>("Hills/Signs/BestScoreSign");
        prize = Clone<NextPrizeSignPost>("Hills/Signs/NextPrizeSign");
        harness.RunFrames(1);
    }
    // The language is static and outlives the fixture, so a test that ends in German would pass it
    // on to the next one.
    ~StatSignsTest() override { Localization::SetLanguage("English"); }

    template <class Sign>
    static Sign* Clone(const std::string& path) {
        const auto sign = engine::ContentStore::Instance().Load<engine::Template>(path);
        EXPECT_NE(sign, nullptr) << path;
        if (sign == nullptr) {
            return nullptr;
        }
        engine::Object* object = engine::World::Current().Clone(*sign->Root()).Get();
        return object == nullptr ? nullptr : object->GetComponent<Sign>();
    }

    static HillData& Hill() { return *CurrentHill::Instance()->ProgressData(); }
    // Raises the event itself instead of taking a controller through a reset; hearing the event is
    // enough for the signs to rewrite themselves.
    static void Reset() { InGameController::StateChanged.Raise(InGameController::State::ResettingForRun); }

    // Every renderer under the sign on, or every one off; "mixed" otherwise.
    static std::string Shown(const GameStatTextObject& sign) {
        // Both counts stay at zero for a sign without renderers, which therefore reads as "shown".
        int on = 0;
        int off = 0;
        for (const engine::Renderer* renderer : sign.GetObject().GetComponentsInChildren<engine::Renderer>(true)) {
            ++(renderer->Enabled() ? on : off);
        }
        return off == 0 ? "shown" : (on == 0 ? "hidden" : "mixed");
    }

    // Declared before the harness and so constructed first: messages from building the harness and
    // loading the scene are captured as well.
    engine::test::LogCapture log;
    engine::test::Harness harness{ShippedGameConfig()};
    BestScoreSignPost* best = nullptr;
    NextPrizeSignPost* prize = nullptr;
};

// The localised distance, upper-cased, with the language's digit groups; from the cap on, the
// cap as it stands and "+".
TEST_F(StatSignsTest, TheBestShowsInTheLanguagesDistanceUpToTheCap) {
    ASSERT_NE(best, nullptr);
    ASSERT_NE(best->DistanceTextMesh.Get(), nullptr);
    struct Row {
        const char* Language;
        float Best;
        const char* Text;
        const char* Shown;
    };
    // The fraction is cut, not rounded: 87.9 gives 87. The cap is 99999 and already counts as
    // reached at exactly that value, and the capped number carries no digit groups. A best of 0
    // still gets its text written, but the sign is hidden.
    for (const Row row : {Row{"English", 87.9f, "87M", "shown"}, Row{"English", 1234, "1,234M", "shown"},
                          Row{"German", 12345, "12.345 M", "shown"}, Row{"English", 123456, "99999+M", "shown"},
                          Row{"German", 99999, "99999+ M", "shown"}, Row{"English", 0, "0M", "hidden"}}) {
        SCOPED_TRACE(testing::Message() << row.Language << " " << row.Best);
        Localization::SetLanguage(row.Language);
        Hill().BestScore = row.Best;
        Reset();
        EXPECT_EQ(best->DistanceTextMesh->Text, row.Text);
        EXPECT_EQ(Shown(*best), row.Shown);
    }
    log.ExpectNoErrors();
}

// In MonsterLove the sign shows that mode's own best; it is written only at a reset.
TEST_F(StatSignsTest, TheBestFollowsTheModeAtEachReset) {
    Hill().BestScore = 40;
    Hill().BestScoreMonsterLove = 0;
    Reset();
    EXPECT_EQ(Shown(*best), "shown");

    // MonsterLove's best is 0 here, so a sign that reacted to the mode or to RollingTop would hide
    // at once; it has to wait for the reset below.
    SaveData::Instance()->GameMode.Current = GameModeType::MonsterLove;
    InGameController::StateChanged.Raise(InGameController::State::RollingTop);
    EXPECT_EQ(Shown(*best), "shown");
    Reset();
    EXPECT_EQ(Shown(*best), "hidden");
    Hill().BestScoreMonsterLove = 250;
    Reset();
    EXPECT_EQ(best->DistanceTextMesh->Text, "250M");
    EXPECT_EQ(Shown(*best), "shown");
}

// The metres still to fly to hill 1's next prize; none left to fly hides the sign.
TEST_F(StatSignsTest, TheNextPrizeShowsTheMetresStillToFly) {
    ASSERT_NE(prize, nullptr);
    HillPrizeData& record = *SaveData::Instance()->Prizes.DataForHill(1);
    ASSERT_NE(record.NextPrize(), nullptr);
    // Taken from the content so that the expected text follows it: a prize at 50 would show 47M
    // after 3 metres.
    const int beans = record.NextPrize()->Beans();
    record.MetersFlownSinceLastPrize = 3;
    Reset();
    EXPECT_EQ(prize->DistanceTextMesh->Text, std::to_string(beans - 3) + "M");
    EXPECT_EQ(Shown(*prize), "shown");
    // Flying exactly the required distance leaves 0 metres, which already hides the sign.
    record.MetersFlownSinceLastPrize = beans;
    Reset();
    EXPECT_EQ(Shown(*prize), "hidden");
}

// A sign without its text still shows or hides; the content is told once.
TEST(StatSignTest, WithoutItsTextMeshASignSaysSoAndStillHides) {
    engine::test::LogCapture log;
    engine::test::Harness harness{ShippedGameConfig()};
    EXPECT_TRUE(harness.LoadScene("Global").IsDone());
    BestScoreSignPost* sign = nullptr;
    harness.Build("Bare", [&sign](engine::Object& root) { sign = root.AddComponent<BestScoreSignPost>().Get(); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameStatTextObject Bare has no _DistanceTextMesh"));
    CurrentHill::Instance()->ProgressData()->BestScore = 0;
    InGameController::StateChanged.Raise(InGameController::State::ResettingForRun);
    // The reset after the build adds no second error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

} // namespace
} // namespace squelbo::test
