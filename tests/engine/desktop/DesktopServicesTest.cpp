#include "engine/desktop/DesktopServices.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace engine::test {
namespace {

// Without a display the message box cannot show: the dialogue says so once and counts as
// pressed, so the game never waits for a press that cannot come.
TEST(SdlDialogBackendTest, ABoxThatCannotShowCountsAsPressed) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::unsetenv("DISPLAY");
    Harness harness;
    LogCapture log;
    Dialog::SetBackend(std::make_shared<desktop::SdlDialogBackend>());
    int presses = 0;
    EXPECT_TRUE(Dialog::Show("Offline", "Try again later", "OK", [&presses] { ++presses; }));
    harness.RunFrames(2);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(Dialog::IsShowing());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Dialog::SetBackend(nullptr);
    ::unsetenv("SDL_VIDEODRIVER");
}

} // namespace
} // namespace engine::test
