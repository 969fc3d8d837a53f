/*
 * Tests the JSON helpers that report bad input by an empty result instead of an exception. They
 * cover parsing, compact output, number conversion, UTF-8 validation and typed access to object
 * members.
 */
#include "engine/storage/Json.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(JsonTest, ParseRejectsBadInputWithoutThrowing) {
    // The list mixes broken syntax, a number too large for a double, and strings or keys that are
    // not valid UTF-8.
    const std::string_view bad[] = {
        "", "{", "{\"a\":}", "nul", "[1,]", "{} extra", "1e999", "{'a':1}",
        "\"\xff\"",              // invalid UTF-8 byte inside a string
        "\"\xc0\xaf\"",          // overlong encoding
        "\"\xed\xa0\x80\"",      // surrogate
        "{\"k\xe2\x82\":1}",     // truncated sequence in a key
    };
    for (const std::string_view text : bad) {
        EXPECT_EQ(Json::Parse(text), std::nullopt) << text;
    }
    const std::optional<nlohmann::json> good = Json::Parse(R"({"a":[1,{"b":null}],"c":"\u00e9"})");
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)["c"], "é");
}

TEST(JsonTest, DumpIsCompactAndReplacesInvalidUtf8) {
    // The keys are given as b, a and come out as a, b because objects are stored sorted by key.
    EXPECT_EQ(Json::Dump(nlohmann::json{{"b", "x"}, {"a", {1, 2.5, true, nullptr}}}),
              R"({"a":[1,2.5,true,null],"b":"x"})");
    // The bad byte becomes U+FFFD, in UTF-8 ef bf bd. The literals are split before each b because
    // b is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(Json::Dump(nlohmann::json("a\xff" "b")), "\"a\xef\xbf\xbd" "b\"");
}

TEST(JsonTest, NumberKeepsWholeValuesAsIntegers) {
    // A whole value becomes an integer if int64 can hold it. -2^63 just fits, while 2^63 is one
    // too many and stays a float, hence the exponent in its text.
    const std::pair<double, std::string_view> cases[] = {
        {5.0, "5"}, {-3.0, "-3"}, {0.0, "0"}, {2.5, "2.5"}, {-0.125, "-0.125"},
        {9007199254740992.0, "9007199254740992"},
        {-9223372036854775808.0, "-9223372036854775808"},
        {9223372036854775808.0, "9.223372036854776e+18"}, // just past int64
    };
    for (const auto& [value, dumped] : cases) {
        EXPECT_EQ(Json::Dump(Json::Number(value)), dumped) << value;
    }
    EXPECT_TRUE(Json::Number(5.0).is_number_integer());
    // JSON has no form for NaN, so the output is null.
    EXPECT_EQ(Json::Dump(Json::Number(std::numeric_limits<double>::quiet_NaN())), "null");
}

TEST(JsonTest, IsValidUtf8) {
    // The text with a NUL is given its length of 10, since a plain literal would end at the NUL.
    const std::string_view valid[] = {
        "", "plain", std::string_view("nul\0inside", 10), "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80",
        "\xf4\x8f\xbf\xbf", // U+10FFFF
        "\xed\x9f\xbf",     // U+D7FF, just below the surrogates
    };
    // The cases cover stray continuation bytes, overlong forms, surrogates, values past U+10FFFF
    // and cut-off sequences. For example, e0 9f bf would decode to U+07FF, which fits in two
    // bytes, and f4 90 80 80 to U+110000.
    const std::string_view invalid[] = {
        "\x80", "\xbf", "\xc0\x80", "\xc1\xbf", "\xe0\x80\x80", "\xe0\x9f\xbf", "\xed\xa0\x80", "\xed\xbf\xbf",
        "\xf0\x8f\xbf\xbf", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xff",
        "\xc3", "\xe2\x82", "\xf0\x9f\x98", "\xe2\x28\xa1", "a\xc3" "a",
    };
    for (const std::string_view text : valid) {
        EXPECT_TRUE(Json::IsValidUtf8(text)) << testing::PrintToString(text);
    }
    for (const std::string_view text : invalid) {
        EXPECT_FALSE(Json::IsValidUtf8(text)) << testing::PrintToString(text);
    }
}

TEST(JsonTest, SafeAccessorsRefuseWrongTypes) {
    // The member u is 2^64 - 1, which the parser keeps as an unsigned integer, and w is stored as
    // a float although it is whole.
    const nlohmann::json object = *Json::Parse(
        R"({"s":"text","i":-5,"f":2.5,"w":5.0,"b":true,"u":18446744073709551615,"n":null,"a":[1]})");

    EXPECT_EQ(Json::GetString(object, "s"), "text");
    EXPECT_EQ(Json::GetInt(object, "i"), -5);
    EXPECT_EQ(Json::GetInt(object, "w"), 5) << "a whole float counts as an int";
    EXPECT_EQ(Json::GetDouble(object, "i"), -5.0);
    EXPECT_EQ(Json::GetDouble(object, "f"), 2.5);
    EXPECT_EQ(Json::GetBool(object, "b"), true);

    EXPECT_EQ(Json::GetString(object, "i"), std::nullopt);
    EXPECT_EQ(Json::GetString(object, "n"), std::nullopt);
    EXPECT_EQ(Json::GetInt(object, "s"), std::nullopt);
    // A fraction is refused and not cut down to 2.
    EXPECT_EQ(Json::GetInt(object, "f"), std::nullopt);
    EXPECT_EQ(Json::GetInt(object, "u"), std::nullopt) << "beyond int64";
    EXPECT_EQ(Json::GetInt(object, "b"), std::nullopt);
    EXPECT_EQ(Json::GetDouble(object, "s"), std::nullopt);
    EXPECT_EQ(Json::GetBool(object, "i"), std::nullopt);
    EXPECT_EQ(Json::GetBool(object, "missing"), std::nullopt);

    ASSERT_NE(Json::Find(object, "a"), nullptr);
    EXPECT_TRUE(Json::Find(object, "a")->is_array());
    // The object is const, so operator[] does not insert and needs the key to exist, as a, s and n
    // do. Lookups on an array, a string, null or a number must come back empty and not throw.
    for (const nlohmann::json& notObject : {object["a"], object["s"], object["n"], nlohmann::json(3)}) {
        EXPECT_EQ(Json::Find(notObject, "s"), nullptr);
        EXPECT_EQ(Json::GetString(notObject, "s"), std::nullopt);
        EXPECT_EQ(Json::GetInt(notObject, "i"), std::nullopt);
    }
}

} // namespace
} // namespace engine
