/*
 * Checks the text that Format and FormatInvariant produce, mostly through tables of named cases
 * compared by ExpectAll. Format fills numbered placeholders, with digit patterns such as 0.00 or
 * the grouped N0, and leaves what it cannot read as written. Only N0 follows the current culture,
 * so only its tests need a fixture that resets it. A last test sends random floats and doubles
 * through FormatInvariant and the parsers to show that no digit is lost.
 */
#include "engine/text/Format.h"

#include "engine/text/Culture.h"
#include "engine/text/Parse.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Actual is already computed when a table is built, so Name is what tells which row failed.
struct Case {
    std::string Name;
    std::string Actual;
    std::string Expected;
};

// Uses EXPECT and not ASSERT, so one wrong row does not hide those after it.
void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(c.Actual, c.Expected) << c.Name;
    }
}

// Rounding works on the shortest decimal digits, not on the exact binary value: 1.005 is stored
// slightly below 1.005, yet gives 1.01. The zeros before the point are a minimum width, so 00
// turns 7 into 07 but leaves 123 whole. The minus goes when all the digits shown are zero, as for
// -0.04 with 0.0.
TEST(FormatTest, DigitPatternsRoundHalfAwayFromZeroAndPad) {
    ExpectAll({
        {"0 of 0.5", Format("{0:0}", 0.5), "1"},
        {"0 of 1.5", Format("{0:0}", 1.5), "2"},
        {"0 of 2.5", Format("{0:0}", 2.5), "3"},
        {"0 of -2.5", Format("{0:0}", -2.5), "-3"},
        {"0 of 2.4999", Format("{0:0}", 2.4999), "2"},
        {"0 of 9.5 carries", Format("{0:0}", 9.5), "10"},
        {"0 of -0.4 has no minus", Format("{0:0}", -0.4), "0"},
        {"0 of -0.0f", Format("{0:0}", -0.0f), "0"},
        {"0 of int", Format("{0:0}", 42), "42"},
        {"00 of 7", Format("{0:00}", 7), "07"},
        {"00 of 123", Format("{0:00}", 123), "123"},
        {"000 of 7.6", Format("{0:000}", 7.6), "008"},
        {"00 of -7", Format("{0:00}", -7), "-07"},
        {"0.0 of 0.25", Format("{0:0.0}", 0.25), "0.3"},
        {"0.0 of -0.25", Format("{0:0.0}", -0.25), "-0.3"},
        {"0.0 of -0.04", Format("{0:0.0}", -0.04), "0.0"},
        {"0.00 of 1.005 uses the shortest digits", Format("{0:0.00}", 1.005), "1.01"},
        {"0.00 of 2.675", Format("{0:0.00}", 2.675), "2.68"},
        {"0.00 of 9.999 carries", Format("{0:0.00}", 9.999), "10.00"},
        {"0.00 of 0.1f", Format("{0:0.00}", 0.1f), "0.10"},
        {"0.00 of int", Format("{0:0.00}", 5), "5.00"},
        {"00.0 pads both sides", Format("{0:00.0}", 3.14159), "03.1"},
        {"0.0 of NaN", Format("{0:0.0}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
    });
}

// Without a specifier the text does not depend on the culture, and large or tiny values are
// written out without an exponent. Arguments may be used in any order and more than once. A number
// pattern on a string or bool has no effect.
TEST(FormatTest, PlainArgumentsUseInvariantText) {
    const std::string name = "Squelbo";
    ExpectAll({
        {"int", Format("{0}", -12), "-12"},
        {"unsigned", Format("{0}", 12u), "12"},
        {"int64 min", Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {"uint64 max", Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {"whole float", Format("{0}", 1.0f), "1"},
        {"float shortest", Format("{0}", 0.1f), "0.1"},
        {"tiny float", Format("{0}", 1e-7f), "0.0000001"},
        {"large float", Format("{0}", 3e10f), "30000000000"},
        {"double", Format("{0}", 0.1 + 0.2), "0.30000000000000004"},
        {"negative zero", Format("{0}", -0.0), "0"},
        {"bools", Format("{0} {1}", true, false), "True False"},
        {"char", Format("{0}", 'x'), "x"},
        {"std::string", Format("{0}!", name), "Squelbo!"},
        {"literal and view", Format("{0}{1}", "a", std::string_view("b")), "ab"},
        {"reordered and repeated", Format("{1}-{0}-{1}", 1, 2), "2-1-2"},
        {"specifiers on strings are ignored", Format("{0:0.00}|{1:N0}", "abc", name), "abc|Squelbo"},
        {"specifiers on bools are ignored", Format("{0:00}", true), "True"},
    });
}

// A placeholder that cannot be filled is copied with its braces, and the ones after it are still
// filled. Doubled braces give single ones, so {{0}} yields the text {0} and uses no argument.
TEST(FormatTest, BracesAndBadPlaceholdersStayAsWritten) {
    ExpectAll({
        {"doubled braces", Format("{{0}} is {0}", 5), "{0} is 5"},
        {"index out of range", Format("{0} {5}", 1, 2), "1 {5}"},
        {"no arguments", Format("{0}"), "{0}"},
        {"not an index", Format("{x} {0}", 1), "{x} 1"},
        {"empty", Format("{} {0}", 1), "{} 1"},
        {"negative index", Format("{-1}", 1), "{-1}"},
        {"unknown specifier", Format("{0:X4}", 255), "{0:X4}"},
        {"empty specifier", Format("{0:}", 255), "{0:}"},
        {"unmatched open", Format("a { {0}", 1), "a { 1"},
        {"unmatched open at end", Format("{0}{", 1), "1{"},
        {"unmatched close", Format("} {0}", 1), "} 1"},
        {"empty format", Format("", 1), ""},
    });
}

class FormatN0PlaceholderTest : public ::testing::Test {
protected:
    // The current culture outlives the test; left at DE-DE it would change N0 output in later
    // ones.
    void TearDown() override { SetCurrentCulture("EN-US"); }
};

TEST_F(FormatN0PlaceholderTest, N0UsesTheCurrentCulture) {
    // Expects EN-US at the start, which is the default and what TearDown restores.
    EXPECT_EQ(Format("{0:N0}", 1234567.4), "1,234,567");
    SetCurrentCulture("DE-DE");
    EXPECT_EQ(Format("{0:N0} / {1:N0}", 1234567, 2.5f), "1.234.567 / 3");
    // Integers are not sent through double, which would round this value up to end in 808.
    EXPECT_EQ(Format("{0:N0}", std::numeric_limits<std::int64_t>::max()), "9.223.372.036.854.775.807");
}

TEST(FormatInvariantTest, ShortestRoundTripInFixedNotation) {
    // Only the digits needed to identify the value are kept, and zeros fill the rest: the largest
    // float prints as 34028235 followed by zeros, not as its exact integer value.
    ExpectAll({
        {"float max", FormatInvariant(std::numeric_limits<float>::max()), "340282350000000000000000000000000000000"},
        {"float -1.5", FormatInvariant(-1.5f), "-1.5"},
        {"float 16777216", FormatInvariant(16777216.0f), "16777216"},
        {"double 1e21", FormatInvariant(1e21), "1000000000000000000000"},
        {"double 1e-10", FormatInvariant(1e-10), "0.0000000001"},
        {"double 123.456", FormatInvariant(123.456), "123.456"},
        {"double -0", FormatInvariant(-0.0), "0"},
        {"infinity", FormatInvariant(-std::numeric_limits<float>::infinity()), "-Infinity"},
        {"nan", FormatInvariant(std::numeric_limits<double>::quiet_NaN()), "NaN"},
    });
    const double smallest = std::numeric_limits<double>::denorm_min();
    // The smallest double is about 4.94e-324, but the single digit 5 is enough to identify it, so
    // 5e-324 becomes 323 zeros after the point and then a 5.
    EXPECT_EQ(FormatInvariant(smallest), "0." + std::string(323, '0') + "5");
}

TEST(FormatInvariantTest, RandomValuesReadBackExactly) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(12345);
    for (int i = 0; i < 20000; ++i) {
        // Raw bit patterns reach exponents of every size and both signs, where a uniform range
        // would give almost only large values. The float takes the low 32 bits, the double all 64.
        const auto bits = random();
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        const double d = std::bit_cast<double>(bits);
        // Some patterns are NaN, which never equals itself, or infinity, which is not written in
        // digits.
        if (std::isfinite(f)) {
            const std::string text = FormatInvariant(f);
            // The parser returns an optional, and an empty one equals no float, so text it rejects
            // fails here too.
            ASSERT_EQ(ParseFloatInvariant(text), f) << text;
            ASSERT_EQ(text.find('e'), std::string::npos) << text;
        }
        if (std::isfinite(d)) {
            const std::string text = FormatInvariant(d);
            ASSERT_EQ(ParseDoubleInvariant(text), d) << text;
        }
    }
}

} // namespace
} // namespace engine
