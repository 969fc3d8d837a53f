#include "engine/text/FitText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Every character ten units wide, lines ten high.
FittedText FitTenWide(std::u32string_view text, const TextBox& box, std::u32string& lines) {
    return FitText(text, box, 10, [](char32_t) { return 10.0f; }, lines);
}

TEST(FitTextTest, ShrinksOnlyWhatWouldRunPastItsBox) {
    const struct {
        const char* What;
        std::u32string Text;
        TextBox Box;
        float Scale;
        std::u32string Lines;
    } cases[] = {
        {"fits as it is", U"abcd", {40, 10, false, true}, 1, U"abcd"},
        {"one line, a quarter too wide", U"abcde", {40, 10, false, true}, 0.8f, U"abcde"},
        {"one line, without shrinking", U"abcde", {40, 10, false, false}, 1, U"abcde"},
        {"far too wide stops at the smallest", U"abcdefghij", {40, 10, false, true}, MinimumTextScale, U"abcdefghij"},
        // Two lines at full size, too tall for one; at 0.75 the text rewraps onto one line.
        {"wrapped onto fewer lines", U"ab cd ef", {61, 10, true, true}, 0.75f, U"ab cd ef"},
        {"wrapped, without shrinking", U"ab cd ef", {61, 10, true, false}, 1, U"ab cd\nef"},
        // Two lines of "abcd" and "ef gh" stay two; at 0.75 they keep within the height.
        {"wrapped lines shrunk to the height", U"abcd ef gh", {50, 15, true, true}, 0.75f, U"abcd\nef gh"},
    };
    std::u32string lines;
    for (const auto& c : cases) {
        const FittedText fitted = FitTenWide(c.Text, c.Box, lines);
        EXPECT_NEAR(fitted.Scale, c.Scale, 1e-4f) << c.What;
        EXPECT_EQ(lines, c.Lines) << c.What;
    }
}

TEST(FitTextTest, ReportsTheBlockAtTheScaleItIsDrawnAt) {
    std::u32string lines;
    const FittedText fitted = FitTenWide(U"abcde\nab", {40, 100, false, true}, lines);
    EXPECT_NEAR(fitted.Scale, 0.8f, 1e-4f);
    EXPECT_NEAR(fitted.Width, 40, 1e-3f);
    EXPECT_NEAR(fitted.Height, 16, 1e-3f);
}

} // namespace
} // namespace engine
