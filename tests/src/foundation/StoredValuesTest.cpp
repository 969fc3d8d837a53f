/*
 * Runs the StoredValues readers through one table of cases and checks both what is read and what
 * is logged. Each case stores a JSON value under the key "Value"; Read picks the reader for its
 * kind and turns the result into text, so one column of expected strings serves them all. A log
 * capture made anew for each case ties the warnings to it. A last test covers the message without
 * a noun and a source that is not a JSON object.
 */
#include "foundation/StoredValues.h"

#include "engine/test/LogCapture.h"
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;
using Need = StoredValues::Need;

// LockState is not a reader of its own but Int limited to 0 to 2. Bool and Flag both give a bool
// from different words: True or False for the one, 1 or 0 for the other.
enum class Kind { Text, Bool, Flag, Int, LockState, Ticks, Decimal };

// The value read, as text, so that every kind fits one column.
std::optional<std::string> Read(const StoredValues& stored, Kind kind, Need need) {
    // Generic over the optional types the readers return. A failed read stays without a value,
    // which keeps it apart from a text that was read and is empty.
    const auto text = [](const auto& value) -> std::optional<std::string> {
        if (!value) {
            return std::nullopt;
        }
        return engine::Format("{0}", *value);
    };
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // without a reader.
    switch (kind) {
    // Already an optional string, so it skips the conversion.
    case Kind::Text: return stored.Text("Value", need);
    case Kind::Bool: return text(stored.Bool("Value", need));
    case Kind::Flag: return text(stored.Flag("Value", need));
    case Kind::Int: return text(stored.Int("Value", need));
    case Kind::LockState: return text(stored.Int("Value", 0, 2, need));
    case Kind::Ticks: return text(stored.Ticks("Value", need));
    case Kind::Decimal: return text(stored.Decimal("Value", need));
    }
    // Reached only by a value outside the enumerators; it gives the function a result on that path
    // too.
    return std::nullopt;
}

struct Case {
    // A row with std::nullopt leaves the key out, while nullptr stores a JSON null. The null is
    // present and is reported as not a string, even to the Int reader, because these values are
    // stored as strings.
    std::optional<nlohmann::json> Stored; // none: the key is absent
    Kind Type;
    const char* Result;  // none when nothing is read
    const char* Warning; // none when nothing is said
    // Optional silences a missing key and nothing else: the row with a bare true still warns
    // although it is optional.
    Need Needed = Need::Required;
};

TEST(StoredValuesTest, ReadsEachKindOrSaysWhyNot) {
    // Bool and Int ignore spaces around the value, but Flag refuses " 1". A number too large is
    // reported as outside the range, even 99999999999999999999, which no 64-bit integer can hold;
    // a lone "-" is not a number at all. For Decimal a single comma counts as the decimal mark, so
    // "12,5" gives 12.5, while "1,234.5" with both marks is refused. The warnings quote the value
    // as JSON, which is why strings appear in quotation marks.
    const std::vector<Case> cases{
        {"any text", Kind::Text, "any text", nullptr},
        {"", Kind::Text, "", nullptr},
        {std::nullopt, Kind::Text, nullptr, "Ignoring saved prize Value of hill 2: missing"},
        {std::nullopt, Kind::Int, nullptr, nullptr, Need::Optional},
        {5, Kind::Text, nullptr, "Ignoring saved prize Value 5 of hill 2: not a string"},
        {true, Kind::Bool, nullptr, "Ignoring saved prize Value true of hill 2: not a string", Need::Optional},
        {nullptr, Kind::Int, nullptr, "Ignoring saved prize Value null of hill 2: not a string"},

        {"True", Kind::Bool, "True", nullptr},
        {"False", Kind::Bool, "False", nullptr},
        {" true ", Kind::Bool, "True", nullptr},
        {"yes", Kind::Bool, nullptr, "Ignoring saved prize Value \"yes\" of hill 2: not True or False"},
        {"1", Kind::Bool, nullptr, "Ignoring saved prize Value \"1\" of hill 2: not True or False"},

        {"1", Kind::Flag, "True", nullptr},
        {"0", Kind::Flag, "False", nullptr},
        {"True", Kind::Flag, nullptr, "Ignoring saved prize Value \"True\" of hill 2: not 1 or 0"},
        {" 1", Kind::Flag, nullptr, "Ignoring saved prize Value \" 1\" of hill 2: not 1 or 0"},

        {"42", Kind::Int, "42", nullptr},
        {" -7 ", Kind::Int, "-7", nullptr},
        {"+3", Kind::Int, "3", nullptr},
        {"2147483647", Kind::Int, "2147483647", nullptr},
        {"2147483648", Kind::Int, nullptr,
         "Ignoring saved prize Value \"2147483648\" of hill 2: outside -2147483648 to 2147483647"},
        {"1.5", Kind::Int, nullptr, "Ignoring saved prize Value \"1.5\" of hill 2: not a whole number"},
        {"12abc", Kind::Int, nullptr, "Ignoring saved prize Value \"12abc\" of hill 2: not a whole number"},
        {"", Kind::Int, nullptr, "Ignoring saved prize Value \"\" of hill 2: not a whole number"},

        {"2", Kind::LockState, "2", nullptr},
        {"3", Kind::LockState, nullptr, "Ignoring saved prize Value \"3\" of hill 2: outside 0 to 2"},
        {"-1", Kind::LockState, nullptr, "Ignoring saved prize Value \"-1\" of hill 2: outside 0 to 2"},
        {"two", Kind::LockState, nullptr, "Ignoring saved prize Value \"two\" of hill 2: not a whole number"},

        {"638700000000000000", Kind::Ticks, "638700000000000000", nullptr},
        {"3155378975999999999", Kind::Ticks, "3155378975999999999", nullptr},
        {"3155378976000000000", Kind::Ticks, nullptr,
         "Ignoring saved prize Value \"3155378976000000000\" of hill 2: outside 0 to 3155378975999999999"},
        {"-1", Kind::Ticks, nullptr, "Ignoring saved prize Value \"-1\" of hill 2: outside 0 to 3155378975999999999"},
        {"99999999999999999999", Kind::Ticks, nullptr,
         "Ignoring saved prize Value \"99999999999999999999\" of hill 2: outside 0 to 3155378975999999999"},
        {"-", Kind::Ticks, nullptr, "Ignoring saved prize Value \"-\" of hill 2: not a whole number"},

        {"12.5", Kind::Decimal, "12.5", nullptr},
        {"12,5", Kind::Decimal, "12.5", nullptr},
        {"0.1", Kind::Decimal, "0.1", nullptr},
        {"-3", Kind::Decimal, "-3", nullptr},
        {"1,234.5", Kind::Decimal, nullptr, "Ignoring saved prize Value \"1,234.5\" of hill 2: not a decimal number"},
        {"fast", Kind::Decimal, nullptr, "Ignoring saved prize Value \"fast\" of hill 2: not a decimal number"},
        {"nan", Kind::Decimal, nullptr, "Ignoring saved prize Value \"nan\" of hill 2: not a decimal number"},
        {"1e39", Kind::Decimal, nullptr, "Ignoring saved prize Value \"1e39\" of hill 2: outside the range of a float"},
    };
    for (const Case& c : cases) {
        // Adds the stored value to any failure message, since each case fails on the same lines.
        SCOPED_TRACE(c.Stored ? c.Stored->dump() : "absent");
        // Made inside the loop so that each case starts with no entries.
        engine::test::LogCapture log;
        // The inner braces form a key and value pair, which makes the JSON an object. An absent
        // value needs the explicit empty object.
        const nlohmann::json object = c.Stored ? nlohmann::json{{"Value", *c.Stored}} : nlohmann::json::object();
        const std::optional<std::string> read = Read(StoredValues(object, "hill 2", "prize"), c.Type, c.Needed);
        // A null Result is turned into an empty optional first, because a std::string must not be
        // built from a null pointer.
        EXPECT_EQ(read, c.Result ? std::optional<std::string>(c.Result) : std::nullopt);
        // All messages are gathered and compared as a list, so a second warning, or one where none
        // is expected, fails the case.
        std::vector<std::string> said;
        for (const engine::LogEntry& entry : log.Entries()) {
            EXPECT_EQ(entry.Level, LogLevel::Warning);
            said.push_back(entry.Message);
        }
        EXPECT_EQ(said, c.Warning ? std::vector<std::string>{c.Warning} : std::vector<std::string>{});
    }
}

TEST(StoredValuesTest, WithoutANounTheKeyComesFirstAndAnObjectThatIsNoneHoldsNothing) {
    engine::test::LogCapture log;
    const nlohmann::json record{{"State", "7"}};
    EXPECT_EQ(StoredValues(record, "hill 1").Int("State", 0, 2), std::nullopt);
    // A JSON string, not an object. Its content equals the key, yet the read reports the key as
    // missing.
    const nlohmann::json notAnObject = "State";
    EXPECT_EQ(StoredValues(notAnObject, "hill 1").Int("State"), std::nullopt);
    // Stops the test here if the count is wrong, before the entries are indexed.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].Message, "Ignoring saved State \"7\" of hill 1: outside 0 to 2");
    EXPECT_EQ(log.Entries()[1].Message, "Ignoring saved State of hill 1: missing");
}

} // namespace
} // namespace squelbo
