#include "engine/text/WrapLines.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Every character one unit wide.
std::u32string Wrapped(std::u32string text, float maxWidth) {
    WrapLines(text, maxWidth, [](char32_t) { return 1.0f; });
    return text;
}

TEST(WrapLinesTest, BreaksAtTheLastSpaceThatKeepsTheLineWithinTheWidth) {
    const struct {
        std::u32string Text;
        float Width;
        std::u32string Expected;
    } cases[] = {
        {U"one two three", 20, U"one two three"},
        {U"one two three", 7, U"one two\nthree"},
        {U"one two three", 6, U"one\ntwo\nthree"},
        {U"a verylongword b", 5, U"a\nverylongword\nb"},
        {U"line one\nline two here", 9, U"line one\nline two\nhere"},
        {U"nospaces", 3, U"nospaces"},
        {U"", 3, U""},
        // French spacing: the mark stays on its word's line, the break goes before the word.
        {U"pour rouler !", 11, U"pour\nrouler !"},
        {U"Quoi ? Oui", 5, U"Quoi ?\nOui"},
        {U"dit « oui »", 8, U"dit\n« oui »"},
        {U"a !", 1, U"a !"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Wrapped(c.Text, c.Width), c.Expected) << std::string(c.Text.begin(), c.Text.end());
    }
}

} // namespace
} // namespace engine
