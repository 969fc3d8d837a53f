/*
 * Checks the text helpers on UTF-8 input, as pairs of input and expected output. Upper-casing maps
 * whole code points, while trimming and lower-casing act on ASCII only, so bytes above 0x7F come
 * through those two unchanged.
 */
#include "engine/text/Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ToUpperTest, SimpleCaseMappingPerCodePoint) {
    // One code point maps to one code point, so ß stays as it is instead of growing into SS.
    const std::pair<std::string, std::string> cases[] = {
        {"straße", "STRAßE"},
        {"ıi", "II"},
        {"привет", "ПРИВЕТ"},
        {"é", "É"},
        {"ǆ", "Ǆ"},
        {"mixed Case 123!", "MIXED CASE 123!"},
        {"日本語", "日本語"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(ToUpper(input), expected) << input;
    }
}

TEST(ToUpperTest, InvalidBytesPassThrough) {
    // The literal is split because b is a hex digit and would otherwise join the \xFF escape.
    EXPECT_EQ(ToUpper("a\xFF" "b"), "A\xFF" "B");
    EXPECT_EQ(ToUpper("\xC3"), "\xC3");
    EXPECT_EQ(ToUpper("x\xE2\x82"), "X\xE2\x82");
}

TEST(StringsTest, TrimRemovesBlanksOnly) {
    EXPECT_EQ(Trim(" \t\r\nvalue x \n"), "value x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\xC2\xA0x"), "\xC2\xA0x");
    EXPECT_EQ(TrimView("  a "), "a");
}

TEST(StringsTest, SplitKeepsEmptyParts) {
    EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Split(",a,", ','), (std::vector<std::string>{"", "a", ""}));
    // There is one more part than there are separators, so empty text gives one empty part.
    EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Split("abc", ','), (std::vector<std::string>{"abc"}));
}

TEST(StringsTest, PrefixSuffixAndAsciiLower) {
    EXPECT_TRUE(StartsWith("Squelbo", "Squ"));
    EXPECT_TRUE(StartsWith("Squelbo", ""));
    EXPECT_FALSE(StartsWith("Sq", "Squ"));
    EXPECT_TRUE(EndsWith("level.json", ".json"));
    EXPECT_FALSE(EndsWith("json", ".json"));
    EXPECT_EQ(ToLowerAscii("MiXeD 12 ÉÀ"), "mixed 12 ÉÀ");
}

TEST(StringsTest, ReplaceAllSubstitutesWithoutRescanning) {
    EXPECT_EQ(ReplaceAll("a-b-c", "-", "+"), "a+b+c");
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    // Matches are taken left to right without overlap: aaaa holds two pairs, giving aa. Searching
    // the output again would shrink it to a.
    EXPECT_EQ(ReplaceAll("aaaa", "aa", "a"), "aa");
    EXPECT_EQ(ReplaceAll("{name}!", "{name}", ""), "!");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("abc", "z", "x"), "abc");
}

} // namespace
} // namespace engine
