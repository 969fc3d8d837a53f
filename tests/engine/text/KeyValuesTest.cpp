/*
 * Checks that ReadKeyValues turns lines of the form key = value into pairs in file order, and that
 * lines it cannot use cost a warning and not the rest of the text.
 */
#include "engine/text/KeyValues.h"

#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(KeyValuesTest, ReadsTrimmedPairsInOrder) {
    // Only the first equals sign splits, so the address keeps its own. Two slashes start a comment
    // only at the front of a line, and a repeated key is kept as a second pair.
    const std::string text = "\xEF\xBB\xBF"
                             "// settings\r\n"
                             "  name = Squelbo  \r\n"
                             "\n"
                             "   // indented comment\n"
                             "url=https://example.test/?a=1&b=2\n"
                             "empty =\n"
                             "name = again";
    test::LogCapture capture;
    EXPECT_EQ(ReadKeyValues(text), (Pairs{
                                       {"name", "Squelbo"},
                                       {"url", "https://example.test/?a=1&b=2"},
                                       {"empty", ""},
                                       {"name", "again"},
                                   }));
    capture.ExpectNoErrors();
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

TEST(KeyValuesTest, LinesWithoutKeyOrEqualsAreSkippedWithAWarning) {
    test::LogCapture capture;
    // An empty key is refused, though an empty value is fine. Lines are counted from 1.
    EXPECT_EQ(ReadKeyValues("a = 1\njust text\n = orphan\nb = 2\n"), (Pairs{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "line 2"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "line 3"));
}

} // namespace
} // namespace engine
