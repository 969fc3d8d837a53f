// Progress earned since the last save point is written when the program quits or is sent to
// the background, so closing the window or a kill in the middle of a run loses nothing.
#include "SaveFixture.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace squelbo {
namespace {

using engine::Files;

struct LeaveCase {
    const char* Name;
    std::function<void(engine::test::Harness&)> Leave;
    bool Demo = false;
    bool Writes = true;
};

void PrintTo(const LeaveCase& leave, std::ostream* out) { *out << leave.Name; }

class SaveOnLeavingTest : public test::SaveFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SaveOnLeavingTest, DirtyProgressIsWrittenOnQuitAndPause) {
    const LeaveCase& leave = GetParam();
    if (leave.Demo) {
        harness.Build("Demo", [](engine::Object& root) { root.AddComponent<BuildDetails>()->DemoMode = true; });
    }
    SaveData& save = Start();
    save.ClayCollected.AddSingleColour(0, 120);
    save.MarkAsNeedToSave(false);

    leave.Leave(harness);

    ASSERT_EQ(Files::Exists(SavePath()), leave.Writes);
    if (!leave.Writes) {
        return;
    }
    EXPECT_FALSE(save.NeedToSave());
    save.CreateDefaults();
    ASSERT_TRUE(save.Load(SavePath(), false, ""));
    EXPECT_EQ(save.ClayCollected.Amount(0), 125.0f);
    log.ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, SaveOnLeavingTest,
    ::testing::Values(
        LeaveCase{"QuitRequest",
                  [](engine::test::Harness& harness) {
                      harness.GetEngine().RequestQuit();
                      harness.RunFrames(1);
                  }},
        // A signal or the frame limit: the program says it is quitting without a request.
        LeaveCase{"QuitWithoutRequest", [](engine::test::Harness& harness) { harness.GetEngine().NotifyAppQuit(); }},
        LeaveCase{"AppPaused",
                  [](engine::test::Harness& harness) {
                      harness.GetEngine().NotifyAppPause(true);
                      harness.RunFrames(1);
                  }},
        LeaveCase{"AppResumed",
                  [](engine::test::Harness& harness) {
                      harness.GetEngine().NotifyAppPause(false);
                      harness.RunFrames(1);
                  },
                  false, false},
        LeaveCase{"DemoQuit",
                  [](engine::test::Harness& harness) {
                      harness.GetEngine().RequestQuit();
                      harness.RunFrames(1);
                  },
                  true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace squelbo
