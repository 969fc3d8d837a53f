/*
 * Pins down how version text is parsed, printed and compared. Parsing yields no value for
 * malformed text, so the valid cases go through a helper that unwraps the result, while the
 * rejection test calls the parser directly.
 */
#include "engine/text/Version.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {

// Readable failure messages.
void PrintTo(const Version& version, std::ostream* out) { *out << version.ToString(); }

namespace {

// A failed parse is recorded but doesn't stop the test; the caller goes on with a default Version,
// which compares equal to 0.0.
Version V(std::string_view text) {
    const std::optional<Version> version = Version::Parse(text);
    EXPECT_TRUE(version.has_value()) << text;
    return version.value_or(Version());
}

TEST(VersionTest, ParsesDottedIntegersAndPrintsThemNormalised) {
    EXPECT_EQ(V("29.10.000").Parts(), (std::vector<int>{29, 10, 0}));
    EXPECT_EQ(V("29.10.000").ToString(), "29.10.0");
    EXPECT_EQ(V("1.2").ToString(), "1.2");
    EXPECT_EQ(V("3").ToString(), "3");
    EXPECT_EQ(V("007.01").ToString(), "7.1");
    // The largest signed 32-bit value still fits; one more is among the rejected texts below.
    EXPECT_EQ(V("2147483647").ToString(), "2147483647");
}

TEST(VersionTest, RejectsAnythingButDottedDigits) {
    for (const char* text : {"", ".", "1.", ".1", "1..2", "1.a", "v1.2", "-1.2", "1.+2", "1.2 ", " 1", "1,2", "2147483648"}) {
        EXPECT_EQ(Version::Parse(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(VersionTest, ComparesComponentWiseWithMissingPartsAsZero) {
    EXPECT_EQ(V("1.2"), V("1.2.0"));
    EXPECT_EQ(V("1.2.0.0"), V("1.2"));
    EXPECT_NE(V("1.2"), V("1.2.1"));
    // Parts compare as numbers: 10 is above 2, though as text 1.10 would sort first.
    EXPECT_LT(V("1.2"), V("1.10"));
    EXPECT_LT(V("1.2"), V("1.2.1"));
    EXPECT_GT(V("2"), V("1.99.99"));
    EXPECT_LE(V("29.10.000"), V("29.10"));
    EXPECT_GE(V("29.10.1"), V("29.10"));
    EXPECT_EQ(Version(), V("0.0"));
    EXPECT_EQ(Version(std::vector<int>{}).ToString(), "0");
}

} // namespace
} // namespace engine
