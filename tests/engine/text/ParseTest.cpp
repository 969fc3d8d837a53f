/*
 * Checks the number parsers, which return an empty optional for text they reject instead of a
 * partial or clamped value. The float and integer parsers share one list of bad inputs, and each
 * group adds cases at its own limits. Blanks around a number are accepted, but anything else left
 * over makes the whole text invalid.
 */
#include "engine/text/Parse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

// Inputs every parser must reject.
const char* const CommonBad[] = {
    "", "   ", "+", "-", "+-1", "--1", "1 2", "1,5", "12abc", "abc", "0x10", "nan", "inf", "-inf", "infinity", "1e",
};

TEST(ParseFloatTest, AcceptsInvariantNumbers) {
    EXPECT_EQ(ParseFloatInvariant("1.5"), 1.5f);
    // Leading and trailing blanks, tabs and line ends are skipped, and a plus sign is allowed.
    EXPECT_EQ(ParseFloatInvariant(" \t+2.25\r\n"), 2.25f);
    EXPECT_EQ(ParseFloatInvariant("-0.1"), -0.1f);
    EXPECT_EQ(ParseFloatInvariant(".5"), 0.5f);
    EXPECT_EQ(ParseFloatInvariant("3"), 3.0f);
    EXPECT_EQ(ParseFloatInvariant("1e3"), 1000.0f);
    EXPECT_EQ(ParseFloatInvariant("3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(ParseDoubleInvariant("0.30000000000000004"), 0.1 + 0.2);
    EXPECT_EQ(ParseDoubleInvariant("1e308"), 1e308);
}

TEST(ParseFloatTest, RejectsBadAndOutOfRangeText) {
    // The quotes in the message make the empty and blank inputs visible when one fails.
    for (const char* text : CommonBad) {
        EXPECT_EQ(ParseFloatInvariant(text), std::nullopt) << '"' << text << '"';
        EXPECT_EQ(ParseDoubleInvariant(text), std::nullopt) << '"' << text << '"';
    }
    // Too large gives no value, not infinity: a float ends near 3.4e38 and a double near 1.8e308.
    EXPECT_EQ(ParseFloatInvariant("1e39"), std::nullopt);
    EXPECT_EQ(ParseFloatInvariant("-1e39"), std::nullopt);
    EXPECT_EQ(ParseDoubleInvariant("1e309"), std::nullopt);
    EXPECT_EQ(ParseFloatInvariant("."), std::nullopt);
    EXPECT_EQ(ParseFloatInvariant("1.5f"), std::nullopt);
}

TEST(ParseIntTest, AcceptsDecimalIntegers) {
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_EQ(ParseInt(" +7\n"), 7);
    EXPECT_EQ(ParseInt("-0"), 0);
    EXPECT_EQ(ParseInt("007"), 7);
    // The exact limits are still accepted; the next test goes one past them.
    EXPECT_EQ(ParseInt("2147483647"), std::numeric_limits<int>::max());
    EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ParseUInt64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(ParseUInt64("+0"), 0u);
}

TEST(ParseIntTest, RejectsBadAndOutOfRangeText) {
    for (const char* text : CommonBad) {
        EXPECT_EQ(ParseInt(text), std::nullopt) << '"' << text << '"';
        EXPECT_EQ(ParseInt64(text), std::nullopt) << '"' << text << '"';
        EXPECT_EQ(ParseUInt64(text), std::nullopt) << '"' << text << '"';
    }
    EXPECT_EQ(ParseInt("1.0"), std::nullopt);
    // An exponent is fine for a float but not for an integer, even when the value is whole.
    EXPECT_EQ(ParseInt("1e3"), std::nullopt);
    EXPECT_EQ(ParseInt("2147483648"), std::nullopt);
    EXPECT_EQ(ParseInt("-2147483649"), std::nullopt);
    EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(ParseUInt64("18446744073709551616"), std::nullopt);
    // A negative number is refused, not wrapped to the largest unsigned value.
    EXPECT_EQ(ParseUInt64("-1"), std::nullopt);
}

} // namespace
} // namespace engine
