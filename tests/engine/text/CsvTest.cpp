/*
 * Checks how ReadCsv splits text into rows of string fields, by comparing whole tables.
 * Well-formed quoting comes first, then line ends, empty fields and broken quotes, which still
 * yield rows.
 */
#include "engine/text/Csv.h"

#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(CsvTest, ReadsQuotedFields) {
    // Inside quotes a doubled quote stands for one, and commas and line ends belong to the field.
    const std::string text = "id,text\n"
                             "greeting,\"Hello, world\"\n"
                             "quote,\"She said \"\"hi\"\"\"\n"
                             "multi,\"line one\nline two\"\n"
                             "empty,\"\"\n";
    EXPECT_EQ(ReadCsv(text), (Rows{
                                 {"id", "text"},
                                 {"greeting", "Hello, world"},
                                 {"quote", "She said \"hi\""},
                                 {"multi", "line one\nline two"},
                                 {"empty", ""},
                             }));
}

TEST(CsvTest, LineEndsBomAndEmptyLines) {
    // BOM, CRLF, a lone CR, a completely empty line (skipped), a line of only "" and no final line end.
    EXPECT_EQ(ReadCsv("\xEF\xBB\xBF" "a,b\r\nc,d\re\r\n\r\n\"\"\nf"),
              (Rows{{"a", "b"}, {"c", "d"}, {"e"}, {""}, {"f"}}));
    // A final line end closes the last row without opening another, and a text that is empty or
    // only a BOM has no rows, not one empty row.
    EXPECT_EQ(ReadCsv("a,b\n"), (Rows{{"a", "b"}}));
    EXPECT_EQ(ReadCsv("a,b\r\n"), (Rows{{"a", "b"}}));
    EXPECT_EQ(ReadCsv(""), Rows{});
    EXPECT_EQ(ReadCsv("\xEF\xBB\xBF"), Rows{});
}

TEST(CsvTest, EmptyFieldsAndBlanksAreKept) {
    // Three commas make four fields, and the blanks around b stay.
    EXPECT_EQ(ReadCsv(",a,,\n b ,\n"), (Rows{{"", "a", "", ""}, {" b ", ""}}));
    EXPECT_EQ(ReadCsv("x,"), (Rows{{"x", ""}}));
    EXPECT_EQ(ReadCsv("\"keeps\r\ncrlf\""), (Rows{{"keeps\r\ncrlf"}}));
}

TEST(CsvTest, MalformedQuotesAreReadLeniently) {
    // A quote inside an unquoted field is an ordinary character.
    EXPECT_EQ(ReadCsv("5\" tall,x"), (Rows{{"5\" tall", "x"}}));
    EXPECT_EQ(ReadCsv("\"ab\"cd,x"), (Rows{{"abcd", "x"}}));
    test::LogCapture capture;
    // The unclosed field takes everything to the end, line ends and commas included.
    EXPECT_EQ(ReadCsv("a,\"open\nrest,of"), (Rows{{"a", "open\nrest,of"}}));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "unclosed quote"));
}

} // namespace
} // namespace engine
