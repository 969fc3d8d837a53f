#include "engine/core/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace engine {
namespace {

// Each case catches the signals in a child process of its own, so the suite keeps its own
// handlers.
TEST(StopSignalsTest, ASignalIsKeptForTheFrameLoopToAsk) {
    EXPECT_EXIT(
        {
            StopSignals::Catch();
            const bool before = StopSignals::Received();
            std::raise(SIGTERM);
            std::exit(!before && StopSignals::Received() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

// A modal wait the main thread cannot leave: the signal ends the program where it stands.
TEST(StopSignalsTest, WhileTheMainThreadCannotAskASignalEndsTheProgramAtOnce) {
    EXPECT_EXIT(
        {
            StopSignals::Catch();
            const StopSignals::ExitAtOnce stop(1);
            std::raise(SIGINT);
            std::exit(2);
        },
        ::testing::ExitedWithCode(1), "");
    // One that came before the wait ends it as the wait begins.
    EXPECT_EXIT(
        {
            StopSignals::Catch();
            std::raise(SIGTERM);
            const StopSignals::ExitAtOnce stop(3);
            std::exit(2);
        },
        ::testing::ExitedWithCode(3), "");
    // After the wait a signal is a request again.
    EXPECT_EXIT(
        {
            StopSignals::Catch();
            { const StopSignals::ExitAtOnce stop(1); }
            std::raise(SIGTERM);
            std::exit(StopSignals::Received() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace engine
