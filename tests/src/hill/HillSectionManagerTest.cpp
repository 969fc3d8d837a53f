// The treadmill laid out and recycled against hand-worked layouts, with the content it may lack.
#include "src/ball/BallFixture.h"

#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"
#include "hill/HillCollapser.h"
#include "hill/HillSection.h"
#include "hill/HillSectionManager.h"
#include "run/InGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using engine::LogLevel;

struct Pieces {
    bool Sections = true;
    bool End = true;
    bool Left = true;
    bool Right = true;
};

// Hill 1 (6 m half wide) at the length a case gives it, the run's controller, the ball standing
// at the top, and an avalanche whose front the test sets.
class HillSectionManagerTest : public BallFixture {
protected:
    HillSectionManagerTest() {
        harness.Build("Avalanche", [this](engine::Object& root) { avalanche = root.AddComponent<HillCollapser>().Get(); });
        auto& store = engine::ContentStore::Instance();
        store.AddTemplate("TreadmillTests/Piece", [](engine::Object& root) { root.AddComponent<HillSection>(); });
        piece = store.Load<engine::Template>("TreadmillTests/Piece");
    }

    static void SetHill(float length, GameModeType mode, float halfWidth = 6) {
        HillDefinition& hill = *HillDatabase::Instance()->GetDefinitionFromID(1);
        hill.UpgradeLevels[0].Length = length;
        hill.HillHalfWidth = halfWidth;
        SaveData::Instance()->GameMode.Current = mode;
        CurrentHill::Instance()->RefreshValues();
    }

    // Built as the hill's manager builds it, one call at a time, then reset and running.
    HillSectionManager& MakeTreadmill(Pieces pieces = {}) {
        harness.Build("HillSectionManager", [&](engine::Object& root) { manager = root.AddComponent<HillSectionManager>().Get(); });
        manager->MainSectionTemplate = pieces.Sections ? piece : nullptr;
        manager->EndSectionTemplate = pieces.End ? piece : nullptr;
        manager->LeftEdgeTemplate = manager->LeftEndEdgeTemplate = pieces.Left ? piece : nullptr;
        manager->RightEdgeTemplate = manager->RightEndEdgeTemplate = pieces.Right ? piece : nullptr;
        for (calls = 0; calls < 100 && !manager->Initialised(); ++calls) {
            manager->Initialise();
        }
        InGameController::Instance()->SetState(RunState::ResettingForRun);
        manager->ResetForRun();
        manager->Run();
        return *manager;
    }

    static float Z(const engine::Object* piece) { return piece->GetTransform().Position().z; }
    static float X(const engine::Object* piece) { return piece->GetTransform().Position().x; }

    // Frames with the front far ahead, one move each, until the treadmill stops.
    int MovesToFinish() {
        avalanche->PointOfCollapse = 1e6f;
        int moves = 0;
        for (int frame = 0; frame < 40; ++frame) {
            const int top = manager->TopRow();
            harness.RunFrames(1);
            moves += manager->TopRow() != top ? 1 : 0;
        }
        return moves;
    }

    std::shared_ptr<engine::Template> piece;
    HillCollapser* avalanche = nullptr;
    HillSectionManager* manager = nullptr;
    int calls = 0;
};

TEST_F(HillSectionManagerTest, LaysOutEachHillSoTheEndSectionMeetsItsEnd) {
    struct Case {
        float Length;
        GameModeType Mode;
        float FirstZ;
        int Moves;
        float LastTopZ;
    };
    const Case cases[] = {
        {100, GameModeType::Quest, -32.5f, 11, 77.5f},
        // Shorter than the treadmill and its end: it starts further back.
        {72.5f, GameModeType::Quest, -40, 7, 50},
        {150, GameModeType::Quest, -32.5f, 21, 127.5f},
        // No bottom: a half section ahead of the start and no end to the moves.
        {150, GameModeType::MonsterLove, -27.5f, 40, 227.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.Length) + (c.Mode == GameModeType::Quest ? " Quest" : " MonsterLove"));
        SetHill(c.Length, c.Mode);
        HillSectionManager& treadmill = MakeTreadmill();
        for (int slot = 0; slot < HillSectionManager::NumSectionsAlong; ++slot) {
            EXPECT_FLOAT_EQ(Z(treadmill.Section(slot)), c.FirstZ + 5.0f * static_cast<float>(slot)) << slot;
            EXPECT_FLOAT_EQ(Z(treadmill.Edge(slot, 0)), Z(treadmill.Section(slot))) << slot;
            EXPECT_FLOAT_EQ(X(treadmill.Edge(slot, 0)), -6) << slot;
            EXPECT_FLOAT_EQ(X(treadmill.Edge(slot, 1)), 6) << slot;
        }
        EXPECT_EQ(MovesToFinish(), c.Moves);
        const float top = Z(treadmill.Section(treadmill.TopRow()));
        EXPECT_FLOAT_EQ(top, c.LastTopZ);
        EXPECT_FLOAT_EQ(Z(treadmill.Section(treadmill.BottomRow())), top - 55);
        EXPECT_FLOAT_EQ(Z(treadmill.EndSection()), top + 5);
        EXPECT_FLOAT_EQ(Z(treadmill.Edge(treadmill.TopRow(), 1)), top);
        for (int side = 0; side < 2; ++side) {
            EXPECT_FLOAT_EQ(Z(treadmill.EndEdge(side)), top + 5) << side;
        }
        if (c.Mode == GameModeType::Quest) {
            // The end section's far end, 17.5 m past its pivot, is the hill's end.
            EXPECT_FLOAT_EQ(Z(treadmill.EndSection()) + 17.5f, c.Length);
        }
        engine::World::Current().Destroy(&treadmill.GetObject());
        harness.RunFrames(1);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HillSectionManagerTest, BuildsOnePieceACallUnderItsOwnNames) {
    SetHill(150, GameModeType::Quest);
    const HillSectionManager& treadmill = MakeTreadmill();
    // Twelve sections, the end section, twelve edges a side, then both end edges in the last call.
    EXPECT_EQ(calls, 12 + 1 + 24 + 1);
    EXPECT_EQ(treadmill.Section(0)->Name(), "Section0-");
    EXPECT_EQ(treadmill.Section(11)->Name(), "Section11-");
    EXPECT_EQ(treadmill.EndSection()->Name(), "EndSection");
    EXPECT_EQ(treadmill.Edge(3, 0)->Name(), "Edge Left-3");
    EXPECT_EQ(treadmill.Edge(3, 1)->Name(), "Edge-Right-3");
    EXPECT_EQ(treadmill.EndEdge(0)->Name(), "EndEdge-Left");
    EXPECT_EQ(treadmill.EndEdge(1)->Name(), "EndEdge-Right");
    EXPECT_EQ(treadmill.Section(0)->Parent(), &treadmill.GetObject());
    EXPECT_TRUE(treadmill.HillHasEdges());
}

// The rearmost section's far end is 2.5 m past its centre: a front just there keeps it; a
// paused run, or a ball inside the avalanche, moves nothing whatever the front.
TEST_F(HillSectionManagerTest, RecyclesOnlyOnceTheFrontIsStrictlyPastTheRearmostSection) {
    SetHill(150, GameModeType::Quest);
    HillSectionManager& treadmill = MakeTreadmill();
    avalanche->PointOfCollapse = -30;
    harness.RunFrames(1);
    EXPECT_EQ(treadmill.BottomRow(), 0);
    avalanche->PointOfCollapse = -29.99f;
    harness.RunFrames(1);
    EXPECT_EQ(treadmill.BottomRow(), 1);
    EXPECT_FLOAT_EQ(Z(treadmill.Section(0)), 27.5f);
    EXPECT_FLOAT_EQ(Z(treadmill.Edge(0, 0)), 27.5f);
    EXPECT_FLOAT_EQ(Z(treadmill.EndSection()), 32.5f);

    InGameController::Instance()->Paused = true;
    avalanche->PointOfCollapse = 1e6f;
    harness.RunFrames(3);
    EXPECT_EQ(treadmill.BottomRow(), 1);
    InGameController::Instance()->Paused = false;
    harness.RunFrames(3);
    EXPECT_EQ(treadmill.BottomRow(), 4) << "one move a frame";

    Run().SetState(RunState::ConsumedByAvalanche);
    ASSERT_TRUE(Ball().IsInAvalanche());
    harness.RunFrames(3);
    EXPECT_EQ(treadmill.BottomRow(), 4);
}

TEST_F(HillSectionManagerTest, EdgesComeOnlyWhereTheHillHasWidthAndTemplates) {
    SetHill(150, GameModeType::Quest, 0);
    HillSectionManager& flat = MakeTreadmill();
    EXPECT_FALSE(flat.HillHasEdges());
    EXPECT_EQ(flat.Edge(0, 0), nullptr);
    EXPECT_EQ(flat.EndEdge(1), nullptr);
    EXPECT_EQ(flat.GetObject().Children().size(), 13u);
    engine::World::Current().Destroy(&flat.GetObject());
    harness.RunFrames(1);

    SetHill(150, GameModeType::Quest);
    HillSectionManager& leftOnly = MakeTreadmill({.Right = false});
    EXPECT_TRUE(leftOnly.HillHasEdges());
    EXPECT_NE(leftOnly.Edge(11, 0), nullptr);
    EXPECT_EQ(leftOnly.Edge(0, 1), nullptr);
    EXPECT_EQ(leftOnly.EndEdge(1), nullptr);
    avalanche->PointOfCollapse = 1e6f;
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(Z(leftOnly.Edge(0, 0)), 27.5f);
    EXPECT_FLOAT_EQ(Z(leftOnly.EndEdge(0)), 32.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The flight's results stay on its own scenery; a run the avalanche ended keeps its hill in view
// through its results, the shop and back, since the game-over camera still looks at it.
TEST_F(HillSectionManagerTest, ShowsFromTheResetAndHidesFromTheFlight) {
    SetHill(150, GameModeType::MonsterLove);
    HillSectionManager& treadmill = MakeTreadmill();
    InGameController& run = *InGameController::Instance();
    struct Ending {
        const char* What;
        std::vector<RunState> States;
        bool Shown;
    };
    const std::vector<Ending> endings{
        {"a flight", {RunState::Flying, RunState::Landed, RunState::ShowingResults}, false},
        {"the avalanche",
         {RunState::ConsumedByAvalanche, RunState::ShowingResultsGameOver, RunState::ShowingResults, RunState::Quib,
          RunState::ShowingResults},
         true},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.What);
        run.SetState(RunState::ResettingForRun);
        EXPECT_TRUE(treadmill.GetObject().ActiveSelf());
        EXPECT_TRUE(treadmill.Section(5)->ActiveInHierarchy());
        for (const RunState state : ending.States) {
            run.SetState(state);
            EXPECT_EQ(treadmill.GetObject().ActiveSelf(), ending.Shown);
            EXPECT_EQ(treadmill.Section(5)->ActiveSelf(), ending.Shown);
        }
    }
}

// Without a section or end-section template the slot could never fill and the hill would never
// finish loading: one error names the field, and the rest of the treadmill is built and runs.
TEST_F(HillSectionManagerTest, AMissingSectionTemplateIsReportedAndLoadingGoesOn) {
    SetHill(150, GameModeType::Quest);
    HillSectionManager& treadmill = MakeTreadmill({.Sections = false, .End = false});
    EXPECT_TRUE(treadmill.Initialised());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_MainSectionTemplate"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_EndSectionTemplate"));
    EXPECT_EQ(treadmill.Section(0), nullptr);
    EXPECT_EQ(treadmill.EndSection(), nullptr);
    avalanche->PointOfCollapse = 1e6f;
    harness.RunFrames(25);
    EXPECT_FLOAT_EQ(Z(treadmill.Edge(treadmill.TopRow(), 0)), 127.5f) << "the edges still keep pace";
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(HillSectionManagerOffset, FloorsTheSectionCountOfALockedHill) {
    // Length 0: b = -4, so the layout starts 80 m further back.
    EXPECT_FLOAT_EQ(HillSectionManager::FirstRowOffset(0, true), -82.5f);
    EXPECT_FLOAT_EQ(HillSectionManager::FirstRowOffset(0, false), 2.5f);
}

} // namespace
} // namespace squelbo::test
