/*
 * Checks number text for each culture: FormatN0 rounds to a whole number and groups thousands,
 * while FormatCulture keeps the decimals and changes only the decimal mark. Both take the culture
 * tag as an argument. The current culture is separate, process-wide state, and the last tests
 * check how it is set and what an unknown tag does to it.
 */
#include "engine/text/Culture.h"

#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {

// Written as an escape because a no-break space looks just like a plain one in the source.
constexpr const char* Nbsp = "\u00A0";

struct CultureCase {
    const char* Tag;
    std::string Group;
};

TEST(FormatN0Test, GroupsThousandsWithEachCulturesSeparator) {
    const CultureCase cases[] = {
        {"EN-US", ","}, {"DE-DE", "."}, {"FR-FR", Nbsp}, {"RU-RU", Nbsp}, {"IT-IT", "."},
        {"ES-ES", "."}, {"PT-BR", "."}, {"JA-JP", ","}, {"KO-KR", ","}, {"ZH-CN", ","},
    };
    for (const CultureCase& c : cases) {
        const std::string& g = c.Group;
        EXPECT_EQ(FormatN0(1234567.0, c.Tag), "1" + g + "234" + g + "567") << c.Tag;
        EXPECT_EQ(FormatN0(999.0, c.Tag), "999") << c.Tag;
        EXPECT_EQ(FormatN0(1234.0, c.Tag), "1" + g + "234") << c.Tag;
        EXPECT_EQ(FormatN0(-1234, c.Tag), "-1" + g + "234") << c.Tag;
    }
}

// Half to even would turn 2.5 into 2. Rounding comes before grouping, so 999.5 gains a separator,
// and a value that rounds to zero loses its minus.
TEST(FormatN0Test, RoundsHalfAwayFromZero) {
    EXPECT_EQ(FormatN0(0.5, "EN-US"), "1");
    EXPECT_EQ(FormatN0(2.5, "EN-US"), "3");
    EXPECT_EQ(FormatN0(-2.5, "EN-US"), "-3");
    EXPECT_EQ(FormatN0(999.5, "EN-US"), "1,000");
    EXPECT_EQ(FormatN0(-0.4, "EN-US"), "0");
    EXPECT_EQ(FormatN0(-0.0, "EN-US"), "0");
}

TEST(FormatN0Test, IntegersStayExactBeyondDoublePrecision) {
    // This is 2^53 + 1, which a double cannot hold; a detour through double would end in 992.
    EXPECT_EQ(FormatN0(std::int64_t{9007199254740993}, "EN-US"), "9,007,199,254,740,993");
    EXPECT_EQ(FormatN0(7u, "EN-US"), "7");
}

TEST(FormatN0Test, TagsAreCaseAndSeparatorInsensitiveAndUnknownFallsBack) {
    EXPECT_EQ(FormatN0(1234567.0, "de_de"), "1.234.567");
    EXPECT_EQ(FormatN0(1234567.0, "Fr-fR"), "1\u00A0234\u00A0567");
    EXPECT_EQ(FormatN0(1234567.0, "XX-YY"), "1,234,567");
    EXPECT_EQ(FormatN0(1234567.0, ""), "1,234,567");
    EXPECT_TRUE(IsKnownCulture("pt_br"));
    // A language without its region is not a known tag.
    EXPECT_FALSE(IsKnownCulture("pt"));
}

TEST(FormatCultureTest, DecimalMarkWithoutGroupingAndShortestDigits) {
    EXPECT_EQ(FormatCulture(1234.5, "FR-FR"), "1234,5");
    EXPECT_EQ(FormatCulture(1234.0, "FR-FR"), "1234");
    EXPECT_EQ(FormatCulture(1234567.25, "DE-DE"), "1234567,25");
    EXPECT_EQ(FormatCulture(1234.5, "EN-US"), "1234.5");
    EXPECT_EQ(FormatCulture(1234.5, "JA-JP"), "1234.5");
    EXPECT_EQ(FormatCulture(-0.75, "RU-RU"), "-0,75");
    EXPECT_EQ(FormatCulture(0.1 + 0.2, "EN-US"), "0.30000000000000004");
    // The shortest digits are those of the float, not of its value widened to double.
    EXPECT_EQ(FormatCulture(0.1f, "IT-IT"), "0,1");
    EXPECT_EQ(FormatCulture(1e-7, "EN-US"), "0.0000001");
    EXPECT_EQ(FormatCulture(-0.0, "ES-ES"), "0");
}

class CurrentCultureTest : public ::testing::Test {
protected:
    void TearDown() override { SetCurrentCulture("EN-US"); }
};

TEST_F(CurrentCultureTest, DefaultsToEnUsAndStoresTheCanonicalTag) {
    EXPECT_EQ(CurrentCulture(), "EN-US");
    SetCurrentCulture("zh_cn");
    EXPECT_EQ(CurrentCulture(), "ZH-CN");
}

TEST_F(CurrentCultureTest, UnknownTagWarnsAndSelectsEnUs) {
    // Starts from another culture, so that falling back to EN-US can be told from keeping the old
    // one.
    SetCurrentCulture("FR-FR");
    test::LogCapture capture;
    SetCurrentCulture("tlh-KX");
    EXPECT_EQ(CurrentCulture(), "EN-US");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "tlh-KX"));
}

} // namespace
} // namespace engine
