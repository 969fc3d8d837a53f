/*
 * Compares the quick JSON reader with nlohmann's general parser, which serves as the reference. An
 * empty result from the quick reader means only that it declines the text; the general parser may
 * still accept it. Whatever the quick reader does accept must match the reference in kind as well
 * as in value. One test walks real files, the other a table of edge cases.
 */
#include "engine/storage/JsonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace engine::test {
namespace {

// Same kinds all the way down, not only equal numbers: 1, 1u and 1.0 read differently later.
bool SameJson(const nlohmann::json& a, const nlohmann::json& b) {
    // The type tells signed, unsigned and floating numbers apart, which == does not. Equal sizes
    // are what allow the loops below to walk both values in step.
    if (a.type() != b.type() || a.size() != b.size()) {
        return false;
    }
    if (a.is_object()) {
        // Objects are kept sorted by key, so equal objects yield their keys in the same order
        // whatever the order in the text.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key() || !SameJson(*ia, *ib)) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!SameJson(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    // 0.0 and -0.0 compare equal, so the sign bit is checked as well.
    return a == b && (!a.is_number_float() || std::signbit(a.get<double>()) == std::signbit(b.get<double>()));
}

std::optional<nlohmann::json> GeneralParse(const std::string& text) {
    // The last argument turns exceptions off, and a syntax error then comes back as a discarded
    // value.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    return value.is_discarded() ? std::nullopt : std::optional(value);
}

// The game's content must take the quick way, and come out as the general parser reads it.
TEST(JsonReaderTest, ReadsEveryShippedJsonFileAsTheGeneralParserDoes) {
    int files = 0;
    for (const char* folder : {SQUELBO_ASSETS_DIR, SQUELBO_TEST_DATA_DIR}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::optional<nlohmann::json> general = GeneralParse(text.str());
            const std::optional<nlohmann::json> quick = JsonReader::Parse(text.str());
            // What the general parser refuses, the quick one must refuse too. Such files do not
            // count towards the total.
            if (!general) {
                EXPECT_FALSE(quick) << entry.path();
                continue;
            }
            // Files from the assets folder must take the quick way. Test data may be declined, but
            // if it is accepted it has to match.
            const bool shipped = std::string_view(folder) == SQUELBO_ASSETS_DIR;
            if (shipped || quick) {
                ASSERT_TRUE(quick) << entry.path();
                EXPECT_TRUE(SameJson(*quick, *general)) << entry.path();
            }
            ++files;
        }
    }
    // Without a minimum, folders with no JSON in them would let the test pass with nothing
    // compared.
    EXPECT_GT(files, 100);
}

TEST(JsonReaderTest, AgreesWithTheGeneralParserOrLeavesItToIt) {
    struct Case {
        std::string Text;
        bool Quick; // false: left to the general parser
    };
    // The limits are exact: 18446744073709551615 is 2^64 - 1 and -9223372036854775808 is -2^63,
    // and one step beyond either is declined. With a repeated key the last value wins, so {"k": 1,
    // "k": 2} reads as 2. The final case, 300 nested arrays, is well-formed and is declined for
    // its depth.
    const Case cases[] = {
        {R"({"a": [1, -2, 3.5, -0.0, 1e3, 2E-2, true, false, null, "x"], "b": {}})", true},
        {"-0", true},
        {"18446744073709551615", true},
        {"-9223372036854775808", true},
        {R"({"k": 1, "k": 2})", true},
        {R"({"b": 1, "a": [2], "c": 3, "a": {"z": 0, "y": [1]}})", true},
        {"[[1, [2, []], 3], [], [[4]], 5]", true},
        {"[\n        1,\n                \t 2\r\n  ]", true},
        {R"("tab\t quote\" slash\/ back\\ line\n")", true},
        {" \r\n\t[ ]\n", true},
        {"\"caf\xc3\xa9\"", true},
        // Integers too large for 64 bits become floats there, and \u escapes are its to decode.
        {"18446744073709551616", false},
        {"-9223372036854775809", false},
        {R"("\u00e9\ud83d\ude00")", false},
        {"\xef\xbb\xbf{}", false},
        {"1e400", false},
        // Not JSON: both refuse.
        {"", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"+1", false},
        {"-", false},
        {"[1,]", false},
        {R"({"a":1,})", false},
        {R"({a: 1})", false},
        {"\"ctrl\x01\"", false},
        {"\"bad \xff byte\"", false},
        {"\"overlong \xc0\xaf\"", false},
        {"tru", false},
        {"[1] x", false},
        {"[1 2]", false},
        {"\"open", false},
        {std::string(300, '[') + std::string(300, ']'), false},
    };
    for (const Case& c : cases) {
        // The trace is cut to 40 characters because the nested case alone has 600.
        SCOPED_TRACE(c.Text.substr(0, 40));
        const std::optional<nlohmann::json> quick = JsonReader::Parse(c.Text);
        EXPECT_EQ(quick.has_value(), c.Quick);
        // The general parser runs only for texts the quick one took, so the false rows check
        // nothing but that it declines.
        if (quick) {
            const std::optional<nlohmann::json> general = GeneralParse(c.Text);
            ASSERT_TRUE(general);
            EXPECT_TRUE(SameJson(*quick, *general)) << quick->dump() << " vs " << general->dump();
        }
    }
}

} // namespace
} // namespace engine::test
