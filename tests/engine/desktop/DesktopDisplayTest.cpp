#include "engine/desktop/DesktopDisplay.h"

#include "support/VirtualDisplay.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

// An X server resets when its last client leaves and refuses connections while it does, so the
// check must not be that last client: after it the video stays started and the window opened
// next finds the display. Many windowed starts side by side under xvfb-run fell back to headless
// before.
TEST(DesktopDisplayTest, ADisplayThatAnswersStaysConnectedForTheWindow) {
    if (squelbo::testsupport::RunsElsewhereForWantOfADisplay()) {
        return;
    }
    std::string reason;
    ASSERT_TRUE(desktop::DisplayAvailable(reason)) << reason;
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    ASSERT_TRUE(desktop::DisplayAvailable(reason)) << "asked again: " << reason;
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    EXPECT_NE(window, nullptr) << SDL_GetError();
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
}

} // namespace
} // namespace engine::test
