/*
 * Gives run tests a live world built from shipped content, with a run controller and a ball added,
 * and a record of what the run announces. The constructor loads the global scene, builds the two
 * objects, runs a frame and then subscribes to the controller's events, whose names go into one
 * list in order of arrival. StartRolling takes the controller from its reset to the rolling state
 * and empties that list, so a test then reads just the events that follow. QuestProbe answers as
 * the current quest and keeps the fail reasons it is handed.
 */
#pragma once

#include "ball/Tumbix.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "hill/CurrentHill.h"
#include "run/CurrentQuest.h"
#include "run/InGameController.h"
#include "src/ShippedGame.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace squelbo::test {

// A quest that records how the run failed it.
class QuestProbe final : public CurrentQuest {
public:
    bool HasQuest() const override { return true; }
    void MarkFailed(QuestFailReason reason) override { Failures.push_back(reason); }

    std::vector<QuestFailReason> Failures;
};

// The shipped global scene (save, current hill, hill database) with a run controller and a
// ball of its own, and no run scenes: the run's states are driven by hand.
class RunFixture : public ::testing::Test {
protected:
    using State = InGameController::State;

    RunFixture() {
        EXPECT_TRUE(harness.LoadScene("Global").IsDone());
        harness.Build("InGameController", [this](engine::Object& root) {
            controller = root.AddComponent<InGameController>().Get();
        });
        harness.Build("Tumbix", [this](engine::Object& root) { ball = root.AddComponent<Tumbix>().Get(); });
        harness.RunFrames(1);
        // Subscribed after the first frame, so nothing announced while the objects start reaches
        // the list.
        connections.push_back(InGameController::StateChanged.SubscribeScoped(
            [this](State state) { heard.emplace_back(InGameController::StateName(state)); }));
        connections.push_back(InGameController::RunStarted.SubscribeScoped([this] { heard.emplace_back("RunStarted"); }));
        connections.push_back(
            InGameController::FlickZoneEntered.SubscribeScoped([this] { heard.emplace_back("FlickZoneEntered"); }));
        connections.push_back(
            InGameController::NewBestScoreEvent.SubscribeScoped([this] { heard.emplace_back("NewBestScore"); }));
        connections.push_back(
            InGameController::RunCompletedSuccess.SubscribeScoped([this] { heard.emplace_back("RunCompletedSuccess"); }));
    }

    static HillData& Hill() { return *CurrentHill::Instance()->ProgressData(); }
    static SaveData& Save() { return *SaveData::Instance(); }

    void PlaceBall(float progress) { ball->GetTransform().SetPosition({0, 0.25f, progress}); }
    void GiveBallClay(float amount) {
        // A fresh collection replaces the old one, so a second call sets the amount and does not
        // add to it.
        ball->ClayCollected = ClayCollection(3);
        ball->ClayCollected.AddSingleColour(0, amount);
    }

    // From the reset to rolling, with no power plays to ask about.
    void StartRolling() {
        Hill().PowerPlaysRemaining = 0;
        controller->ResetForRun(true);
        // A fatal assertion returns from this helper alone; the test that called it carries on.
        ASSERT_TRUE(harness.RunUntil([this] { return controller->CurrentState() == State::WaitingToRoll; }, 600));
        controller->QuestShown();
        ASSERT_EQ(controller->CurrentState(), State::RollingTop);
        heard.clear();
    }

    QuestProbe& AddQuest() {
        QuestProbe* quest = nullptr;
        harness.Build("CurrentQuest", [&quest](engine::Object& root) { quest = root.AddComponent<QuestProbe>().Get(); });
        return *quest;
    }

    engine::test::LogCapture log;
    engine::test::Harness harness{ShippedGameConfig()};
    InGameController* controller = nullptr;
    Tumbix* ball = nullptr;
    std::vector<std::string> heard;
    // Declared last and so destroyed first: the handlers write to `heard` through `this`, and must
    // be gone before it is.
    std::vector<engine::ScopedConnection> connections;
};

} // namespace squelbo::test
