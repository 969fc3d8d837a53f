/*
 * Takes one end screen through flying, landing and results by raising the state event directly,
 * and reads back whether it is enabled, the stored high score and its clay. The controller serves
 * only as the source of the run's numbers.
 */
#include "run/EndScreen.h"
#include "run/InGameController.h"

#include "engine/core/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

using State = InGameController::State;

// Only a landing keeps the run's metres and clay; every other state switches the screen off.
TEST(EndScreenTest, ALandingKeepsTheMetresFlownAndTheClay) {
    engine::test::Harness harness;
    InGameController* controller = nullptr;
    EndScreen* screen = nullptr;
    harness.Build("InGameController", [&](engine::Object& root) { controller = root.AddComponent<InGameController>().Get(); });
    harness.Build("EndScreen", [&](engine::Object& root) { screen = root.AddComponent<EndScreen>().Get(); });
    harness.RunFrames(1);
    EXPECT_FALSE(screen->Enabled());

    // Set before any state is raised, because the screen takes these values from the controller
    // when the landing is announced.
    controller->MetersFlown = 321;
    controller->ClayCollectedThisRun = ClayCollection(3);
    controller->ClayCollectedThisRun.AddSingleColour(1, 40);
    InGameController::StateChanged.Raise(State::Flying);
    EXPECT_FALSE(screen->Enabled());
    // The default of -1 comes back when nothing is stored, so this shows that flying has not
    // written the 321 metres.
    EXPECT_EQ(engine::Preferences::GetInt("HighScore", -1), -1);

    InGameController::StateChanged.Raise(State::Landed);
    EXPECT_TRUE(screen->Enabled());
    EXPECT_EQ(engine::Preferences::GetInt("HighScore", -1), 321);
    EXPECT_FLOAT_EQ(screen->ClayCollected.Amount(1), 40);

    InGameController::StateChanged.Raise(State::ShowingResults);
    EXPECT_FALSE(screen->Enabled());
}

} // namespace
} // namespace squelbo
