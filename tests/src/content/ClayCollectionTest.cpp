/*
 * Covers a list of clay amounts held by colour: adding, subtracting, affordability checks, text
 * output and the saved JSON form. Most tests build a small collection, change it through the
 * public calls and then read it back, either one colour at a time or as a whole through a helper
 * that also checks that each entry's index equals its position. Decoding tests feed hand-made
 * sections whose entries are JSON texts inside JSON. A log capture, declared before the calls it
 * watches, counts warnings and errors, so the number of messages is part of the expected
 * behaviour.
 */
#include "content/ClayCollection.h"

#include "engine/storage/Json.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace squelbo {
namespace {

using engine::LogLevel;

const engine::Version FileVersion({29, 10, 0});

// Uses EXPECT inside the loop, so a wrong index is reported but the amounts are still collected
// and the caller's comparison runs too.
std::vector<float> Amounts(const ClayCollection& clay) {
    std::vector<float> amounts;
    for (std::size_t position = 0; position < clay.AllClayColours.size(); ++position) {
        EXPECT_EQ(clay.AllClayColours[position].ColourIndex, static_cast<int>(position));
        amounts.push_back(clay.AllClayColours[position].Amount);
    }
    return amounts;
}

// One stored entry, written the way the save writes it.
std::string Entry(int index, double amount) {
    return engine::Json::Dump({{"Index", engine::Json::Number(index)}, {"Amount", engine::Json::Number(amount)}});
}

TEST(ClayCollectionTest, SubtractingClampsOnlyByColourAndAmount) {
    ClayCollection clay(3);
    clay.AddSingleColour(0, 4);
    // An amount exactly equal to the price is enough, while 4.5 against 4 is not. An empty price
    // is covered by any collection.
    EXPECT_TRUE(clay.CanSubtract(0, 4));
    EXPECT_FALSE(clay.CanSubtract(0, 4.5f));
    EXPECT_FALSE(clay.CanSubtract(ClayData(1, 1)));
    EXPECT_TRUE(clay.CanSubtract(ClayCollection()));

    ClayCollection price(2);
    price.AddSingleColour(0, 4);
    price.AddSingleColour(1, 2);
    // Colour 0 alone would pass with 4 against 4, but colour 1 holds 0 against 2, and one short
    // colour fails the whole price. After 3 is added, subtracting leaves 0 and 1.
    EXPECT_FALSE(clay.CanSubtract(price));
    clay.AddSingleColour(ClayData(1, 3));
    EXPECT_TRUE(clay.CanSubtract(price));
    clay.Subtract(price);
    EXPECT_EQ(clay.Amount(0), 0);
    EXPECT_EQ(clay.Amount(1), 1);

    clay.AddSingleColour(0, 4);
    // The two overloads differ on a shortfall: colour and amount stops at 0, while a ClayData goes
    // below it, here 4 - 10 = -6. The total then sums the negative too: -6 + 1 = -5.
    clay.Subtract(0, 10);
    EXPECT_EQ(clay.Amount(0), 0);
    clay.AddSingleColour(0, 4);
    clay.Subtract(ClayData(0, 10)); // callers test first; a shortfall stays visible
    EXPECT_EQ(clay.Amount(0), -6);
    EXPECT_EQ(clay.TotalAmount(), -5);
}

// Broken content must not add clay through a negative price, nor leave the amount not a number.
TEST(ClayCollectionTest, APriceBelowZeroOrNotFiniteIsNeitherCoveredNorTaken) {
    // NaN is false in every ordered comparison and positive infinity is not below zero, so a
    // simple less-than-zero test would let both through. The -0.0001 shows that there is no
    // tolerance around zero.
    for (const float price : {-1.0f, -0.0001f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(price);
        engine::test::LogCapture log;
        ClayCollection clay(1);
        clay.AddSingleColour(0, 100);
        EXPECT_FALSE(clay.CanSubtract(0, price));
        EXPECT_FALSE(clay.CanSubtract(ClayData(0, price)));
        clay.Subtract(0, price);
        EXPECT_EQ(clay.Amount(0), 100);
        // Three calls see the bad price but only one error may come out of them. The capture is
        // created anew for each price, so the count does not build up over the loop.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    ClayCollection clay(1);
    EXPECT_TRUE(clay.CanSubtract(0, 0)) << "a free item is a price";
}

TEST(ClayCollectionTest, TextListsEveryColourInOrder) {
    ClayCollection clay(3);
    clay.AddSingleColour(0, 5);
    // Colours with nothing in them are still written, and whole amounts carry no decimal point.
    EXPECT_EQ(clay.ToString(), "(0:5)(1:0)(2:0)");
    clay.AddSingleColour(2, 0.25f);
    EXPECT_EQ(clay.ToString(), "(0:5)(1:0)(2:0.25)");
}

TEST(ClayCollectionTest, ClearingRestoresColourByPosition) {
    ClayCollection clay(3);
    // Puts an entry that claims colour 2 at position 1, so index and position disagree until
    // clearing repairs them.
    clay.AllClayColours[1] = ClayData(2, 7);
    clay.ClearColour(2);
    EXPECT_EQ(clay.AllClayColours[1].Amount, 0);
    clay.AllClayColours[1].Amount = 7;
    clay.Clear();
    // The helper also compares every index with its position, so this line is what proves that the
    // misplaced index 2 is back to 1.
    EXPECT_EQ(Amounts(clay), (std::vector<float>{0, 0, 0}));
}

TEST(ClayCollectionTest, ColoursOutsideTheListAreRefusedWithAWarning) {
    engine::test::LogCapture log;
    ClayCollection clay(2);
    clay.AddSingleColour(5, 3);
    clay.Subtract(-1, 2);
    clay.Subtract(ClayData(9, 1));
    ClayCollection wide(4);
    wide.AddSingleColour(3, 1);
    clay.AddCollection(wide);

    EXPECT_EQ(Amounts(clay), (std::vector<float>{0, 0}));
    // Three direct calls with colours 5, -1 and 9 give three warnings, and the wider collection
    // adds two. Its colour 2 holds 0 and still warns, so amounts of zero are not skipped.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5); // colours 2 and 3 of the wider collection too
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No clay of colour 5: the collection has 2 colours"));
    // Reading a colour outside the list gives 0, which is why a price of 1 is refused and a price
    // of 0 is covered.
    EXPECT_EQ(clay.Amount(9), 0);
    EXPECT_FALSE(clay.CanSubtract(9, 1));
    EXPECT_TRUE(clay.CanSubtract(9, 0));
}

TEST(ClayCollectionTest, StoredEntriesAreJsonTextsOfWholeNumbersWhereWhole) {
    ClayCollection clay(2);
    clay.AddSingleColour(0, 5);
    clay.AddSingleColour(1, 0.1f);
    const nlohmann::json section = clay.GetHash();

    ASSERT_TRUE(section["0"].is_string());
    // The exact text matters: keys come out in alphabetical order and 5 is written without a
    // fraction.
    EXPECT_EQ(section["0"].get<std::string>(), R"({"Amount":5,"Index":0})");
    const std::optional<nlohmann::json> second = engine::Json::Parse(section["1"].get<std::string>());
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["Index"], 1);
    // Compared after narrowing back to float, because 0.1f widened to double is not the double
    // 0.1.
    EXPECT_EQ(static_cast<float>((*second)["Amount"].get<double>()), 0.1f);
}

TEST(ClayCollectionTest, RoundTripKeepsEveryAmountExactly) {
    ClayCollection clay(3);
    clay.AddSingleColour(0, 1234.5f);
    clay.AddSingleColour(1, 0.1f);
    // Leaves colour 2 at -6, so the round trip also covers a negative amount.
    clay.Subtract(ClayData(2, 6));
    const nlohmann::json section = clay.GetHash();

    ClayCollection loaded(3);
    // The 99 must disappear: with the last argument false, decoding replaces amounts instead of
    // adding to them.
    loaded.AddSingleColour(2, 99);
    loaded.Decode(&section, FileVersion, false);
    EXPECT_EQ(Amounts(loaded), (std::vector<float>{1234.5f, 0.1f, -6}));
}

TEST(ClayCollectionTest, DecodingKeepsTheListLengthAndColourByPosition) {
    struct Case {
        const char* Name;
        nlohmann::json Section;
        std::vector<float> Expected;
        int Warnings;
        int Errors;
    };
    // Keys that match no position cost a warning each, so "3", "x" and "-1" give three. Values
    // that cannot be read cost an error and leave 0 at that position. A stored index is ignored:
    // key "0" holding index 2 and amount 5 still fills position 0.
    const std::vector<Case> cases{
        {"entries out of order", {{"2", Entry(2, 3)}, {"0", Entry(0, 5)}, {"1", Entry(1, 4)}}, {5, 4, 3}, 0, 0},
        {"missing entries read as 0", {{"1", Entry(1, 4)}}, {0, 4, 0}, 0, 0},
        {"extra and non-numeric keys", {{"0", Entry(0, 1)}, {"3", Entry(3, 8)}, {"x", Entry(0, 9)}, {"-1", Entry(0, 9)}},
         {1, 0, 0}, 3, 0},
        {"the position wins over a stored index", {{"0", Entry(2, 5)}, {"2", Entry(0, 6)}}, {5, 0, 6}, 0, 0},
        {"text that is not JSON", {{"0", Entry(0, 5)}, {"1", "not json"}}, {5, 0, 0}, 0, 1},
        {"a value that is not a string", {{"1", {{"Index", 1}, {"Amount", 4}}}}, {0, 0, 0}, 0, 1},
        {"an entry without an amount", {{"2", R"({"Index":2})"}}, {0, 0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::test::LogCapture log;
        ClayCollection clay(3);
        // Starting from 50 makes a leftover visible: where colour 0 is missing from the section,
        // the expected 0 shows that the old amount was dropped.
        clay.AddSingleColour(0, 50);
        clay.Decode(&c.Section, FileVersion, false);
        EXPECT_EQ(Amounts(clay), c.Expected);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.Warnings);
        EXPECT_EQ(log.Count(LogLevel::Error), c.Errors);
    }
}

TEST(ClayCollectionTest, BadEntryIsReportedWithItsText) {
    engine::test::LogCapture log;
    ClayCollection clay(2);
    const nlohmann::json section{{"1", "{broken"}};
    clay.Decode(&section, FileVersion, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to decode ClayData from json:\n{broken"));

    // An amount no float can hold is as damaged as a broken text.
    const nlohmann::json huge{{"0", R"({"Index":0,"Amount":1e39})"}};
    // 1e39 is valid JSON and fits a double, but the largest float is about 3.4e38, so the failure
    // can only be noticed when the number is narrowed.
    clay.Decode(&huge, FileVersion, false);
    EXPECT_EQ(clay.Amount(0), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to decode ClayData from json:\n{\"Index\":0,\"Amount\":1e39}"));
}

TEST(ClayCollectionTest, AddingSumsByColourAndAbsentSectionsChangeNothing) {
    ClayCollection clay(2);
    clay.AddSingleColour(0, 5);
    clay.AddSingleColour(1, 1);
    const nlohmann::json section{{"0", Entry(0, 10)}, {"1", Entry(1, 2)}};
    // With the last argument true the stored amounts are added: 5 + 10 = 15 and 1 + 2 = 3.
    clay.Decode(&section, FileVersion, true);
    EXPECT_EQ(Amounts(clay), (std::vector<float>{15, 3}));

    // A null section differs from a section with missing entries: it leaves the amounts alone even
    // in replacing mode, where a missing entry would read as 0.
    clay.Decode(nullptr, FileVersion, false);
    EXPECT_EQ(Amounts(clay), (std::vector<float>{15, 3}));
}

} // namespace
} // namespace squelbo
