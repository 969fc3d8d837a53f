// The results' two buttons as a player meets them in the shipped game: shown only on the
// results, "Play again" back through the mode choice into the next run, "World map" back to
// the map.
#include "ScenarioFixture.h"
#include "support/ScriptedPlayer.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/widgets/WidgetLabel.h"

#include <string>

namespace squelbo::test {
namespace {

using RunState = InGameController::State;

class ResultsStandInTest : public ScenarioFixture {
protected:
    static InGameController& Run() { return *InGameController::Instance(); }

    std::string LabelOf(const std::string& button) {
        const engine::Object* object = harness.GetWorld().Find(button);
        if (object == nullptr || object->Children().empty()) {
            return {};
        }
        const auto* label = object->Children().front()->GetComponent<engine::WidgetLabel>();
        return label != nullptr ? label->Text : std::string();
    }

    ScriptedPlayer player{harness, *input};
};

TEST_F(ResultsStandInTest, TheButtonsShowOnTheResultsAndPlayAgainOrLeaveForTheMap) {
    ASSERT_TRUE(player.ReachWorldMap());
    ASSERT_TRUE(player.StartRunFromMap(true));
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    EXPECT_EQ(harness.GetWorld().Find("PlayAgain"), nullptr) << "hidden while the run rolls";
    EXPECT_EQ(harness.GetWorld().Find("WorldMap"), nullptr);

    // The results as a landing leaves them.
    int plays = 0;
    const engine::ScopedConnection played = InGameController::PlayPressedEvent.SubscribeScoped([&plays] { ++plays; });
    Run().SetState(RunState::ShowingResults);
    harness.RunFrames(1);
    EXPECT_EQ(LabelOf("PlayAgain"), "Play again");
    EXPECT_EQ(LabelOf("WorldMap"), "World map");
    ASSERT_TRUE(player.TapResultsButton(true));
    ASSERT_TRUE(harness.RunUntil([&plays] { return plays > 0; }, 5));
    EXPECT_EQ(plays, 1);
    ASSERT_TRUE(player.TapModeButton(true));
    ASSERT_TRUE(harness.RunUntil([] { return ScriptedPlayer::State() == RunState::RollingTop; }, 300));
    EXPECT_EQ(harness.GetWorld().Find("PlayAgain"), nullptr) << "hidden again from the reset";

    // A game over's results lead back to the map.
    Run().SetState(RunState::ShowingResultsGameOver);
    harness.RunFrames(1);
    ASSERT_TRUE(player.TapResultsButton(false));
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 300));
    EXPECT_TRUE(player.ReachWorldMap());
    EXPECT_EQ(plays, 1);
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo::test
