/*
 * Checks how JSON field values become C++ members: each fixture test builds one or more components
 * from scene text, then compares the bound members with that text. The tests move from valid
 * values through alternative spellings to wrong types, bad elements, wrong lengths and unknown
 * names. Each one pairs the resulting value or message with what the log received, because a
 * rejected value must leave both a default and a message behind. Expected messages name the type
 * and field, and often the file and object path, so they also pin how a location is put together.
 * The last test uses the enum name table alone, without the fixture.
 */
#include "engine/content/FieldTraits.h"

#include "ContentFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class FieldTraitsTest : public ContentFixture {};

// The integer samples are picked for width: 9000000000 does not fit in 32 bits, and 4000000000
// fits only an unsigned 32-bit value (the signed limit is 2147483647). A conversion that passed
// through int would change them.
TEST_F(FieldTraitsTest, BindsEveryValueKind) {
    const auto& bound = BuildOne<TestEverything>("TestEverything", R"({
        "_Flag": true, "_Count": -12, "_Big": 9000000000, "_Small": 4000000000, "_Speed": 2.25,
        "_Precise": 0.1, "_Label": "hello", "_Nick": "", "_Heading": "West",
        "_V2": [1, 2], "_V3": [1, 2, 3], "_V4": [1, 2, 3, 4], "_Area": [1, 2, 30, 40],
        "_Turn": [0, 90, 0], "_Tint": [0.5, 0.25, 1], "_Triple": [7, 8, 9],
        "_Weights": [0.5, 1], "_Tags": ["a", "b"],
        "_Home": {"Label": "home", "Position": [4, 5, 6]},
        "_Route": [{"Label": "one"}, {"Label": "two", "Position": [1, 1, 1]}]
    })");

    EXPECT_TRUE(bound.Flag);
    EXPECT_EQ(bound.Count, -12);
    EXPECT_EQ(bound.Big, 9000000000);
    EXPECT_EQ(bound.Small, 4000000000u);
    EXPECT_FLOAT_EQ(bound.Speed, 2.25f);
    EXPECT_DOUBLE_EQ(bound.Precise, 0.1);
    EXPECT_EQ(bound.Label, "hello");
    EXPECT_EQ(bound.Nick, std::optional<std::string>("")); // "" is a value, not none
    EXPECT_EQ(bound.Heading, Heading::West);
    EXPECT_EQ(bound.V2, Vector2(1, 2));
    EXPECT_EQ(bound.V3, Vector3(1, 2, 3));
    EXPECT_EQ(bound.V4, Vector4(1, 2, 3, 4));
    EXPECT_EQ(bound.Area, (Rect{1, 2, 30, 40}));
    // A plain three-number array means Euler angles; a raw quaternion needs the {"q": [...]} form
    // used in the next test.
    EXPECT_EQ(bound.Turn, Quaternion::Euler(0, 90, 0));
    // Three numbers leave alpha at 1, so [0.5, 0.25, 1] is opaque.
    EXPECT_EQ(bound.Tint, Colour(0.5f, 0.25f, 1, 1));
    EXPECT_THAT(bound.Triple, ElementsAre(7, 8, 9));
    EXPECT_THAT(bound.Weights, ElementsAre(0.5f, 1.0f));
    EXPECT_THAT(bound.Tags, ElementsAre("a", "b"));
    EXPECT_EQ(bound.Home.Label, "home");
    EXPECT_EQ(bound.Home.Position, Vector3(4, 5, 6));
    // The size is asserted, not just expected, so that a short list ends the test before the
    // indexing below.
    ASSERT_EQ(bound.Route.size(), 2u);
    EXPECT_EQ(bound.Route[0].Label, "one");
    EXPECT_EQ(bound.Route[1].Position, Vector3(1, 1, 1));
    _log.ExpectNoErrors();
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
}

// 5.0 binds to an integer because it has no fraction, whereas 2.5 is refused in the test after
// this one. An enum takes its number as well as its name.
TEST_F(FieldTraitsTest, AcceptsTheAlternativeForms) {
    const auto& bound = BuildOne<TestEverything>("TestEverything", R"({
        "_Count": 5.0, "_Heading": 2, "_Nick": null, "_Tint": "#FF000080",
        "_Turn": {"q": [0, 0, 0.70710677, 0.70710677]}
    })");

    EXPECT_EQ(bound.Count, 5);
    EXPECT_EQ(bound.Heading, Heading::South);
    // The default of this field is "nick", so none here proves that null was applied and not
    // skipped.
    EXPECT_EQ(bound.Nick, std::nullopt);
    // The fourth hex pair is alpha: 80 is 128, giving 128 / 255, about 0.502.
    EXPECT_EQ(bound.Tint, Colour(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(bound.Turn, Quaternion(0, 0, 0.70710677f, 0.70710677f));
    _log.ExpectNoErrors();
}

TEST_F(FieldTraitsTest, WrongTypesLogOneErrorAndKeepTheDefault) {
    struct Case {
        const char* Field;
        const char* Json;
        const char* Message;
        // The fields have different types, so each case brings its own check of the default
        // instead of an expected value.
        std::function<bool(const TestEverything&)> KeptDefault;
    };
    // Two kinds of failure appear here: a value of the wrong JSON type, and a number of the right
    // type that does not fit. 3000000000 is an integer but exceeds the int limit of 2147483647, so
    // its message speaks of range.
    const Case cases[] = {
        {"_Flag", "1", "expected true or false, got number", [](auto& e) { return !e.Flag; }},
        {"_Count", "\"7\"", "expected an integer, got string", [](auto& e) { return e.Count == 7; }},
        {"_Count", "2.5", "expected an integer, got number", [](auto& e) { return e.Count == 7; }},
        {"_Count", "3000000000", "3000000000 is out of range", [](auto& e) { return e.Count == 7; }},
        // 2^63 as a float: the nearest double to the largest int64 is just past it.
        {"_Big", "9223372036854775808.0", "9.223372036854776e+18 is out of range",
         [](auto& e) { return e.Big == 0; }},
        {"_Small", "-1", "-1 is out of range", [](auto& e) { return e.Small == 3; }},
        {"_Speed", "\"fast\"", "expected a number, got string", [](auto& e) { return e.Speed == 1.5f; }},
        {"_Label", "5", "expected a string, got number", [](auto& e) { return e.Label == "default"; }},
        {"_Nick", "5", "expected a string, got number", [](auto& e) { return e.Nick == "nick"; }},
        {"_Heading", "\"Up\"", "unknown Heading 'Up'", [](auto& e) { return e.Heading == Heading::North; }},
        {"_V3", "[1, 2]", "expected [x, y, z], got array", [](auto& e) { return e.V3 == Vector3::Zero; }},
        {"_Area", "{\"x\": 1}", "expected [x, y, width, height]", [](auto& e) { return e.Area == Rect{}; }},
        {"_Turn", "[1, 2, 3, 4]", "expected Euler angles", [](auto& e) { return e.Turn == Quaternion::Identity; }},
        {"_Tint", "\"#GG0000\"", "'#GG0000' is not a colour", [](auto& e) { return e.Tint == Colour::White; }},
        {"_Weights", "{\"a\": 1}", "expected an array, got object", [](auto& e) { return e.Weights.empty(); }},
        {"_Home", "3", "expected an object for TestWaypoint", [](auto& e) { return e.Home.Label.empty(); }},
        {"_Effect", "{\"$type\": \"Nope\"}", "unknown record type 'Nope'", [](auto& e) { return !e.Effect; }},
        {"_Effect", "{\"$type\": \"TestStranger\"}", "TestStranger is not a TestEffect",
         [](auto& e) { return !e.Effect; }},
    };
    for (const Case& c : cases) {
        // The error count below must cover one case only.
        _log.Clear();
        // Json is pasted in as raw text, so string values carry their own quotes. The first case
        // becomes {"_Flag": 1}.
        const auto& bound =
            BuildOne<TestEverything>("TestEverything", std::string("{\"") + c.Field + "\": " + c.Json + "}");
        EXPECT_TRUE(c.KeptDefault(bound)) << c.Field << " = " << c.Json;
        // Exactly one error: a nested value that fails must not be reported again by the field
        // around it.
        EXPECT_EQ(_log.Count(LogLevel::Error), 1) << c.Field << " = " << c.Json;
        EXPECT_TRUE(_log.Contains(LogLevel::Error, std::string("Test.scene.json: Root: TestEverything.") + c.Field +
                                                       ": " + c.Message))
            << c.Field << " = " << c.Json;
    }
}

TEST_F(FieldTraitsTest, BadElementsKeepTheirDefaultAndNameTheirPlace) {
    const auto& bound = BuildOne<TestEverything>("TestEverything", R"({
        "_Weights": [1, "x", 3], "_Route": [{"Label": "a"}, {"Label": 4}]
    })");

    // The bad element keeps its slot with a default of 0, so 3 stays at index 2 instead of moving
    // up.
    EXPECT_THAT(bound.Weights, ElementsAre(1.0f, 0.0f, 3.0f));
    ASSERT_EQ(bound.Route.size(), 2u);
    EXPECT_EQ(bound.Route[0].Label, "a");
    EXPECT_EQ(bound.Route[1].Label, "");
    // Indices in messages count from zero, and a member of a list element is appended after the
    // index, as in _Route[1].Label.
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "TestEverything._Weights[1]: expected a number, got string"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "TestEverything._Route[1].Label: expected a string, got number"));
}

TEST_F(FieldTraitsTest, ArrayOfAnotherLengthWarnsAndBindsWhatFits) {
    const auto& shorter = BuildOne<TestEverything>("TestEverything", R"({"_Triple": [9]})");
    // The default is 1, 2, 3. One given value replaces the first slot and the other two keep their
    // defaults.
    EXPECT_THAT(shorter.Triple, ElementsAre(9, 2, 3));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "TestEverything._Triple: expected 3 values, got 1"));

    const auto& longer = BuildOne<TestEverything>("TestEverything", R"({"_Triple": [4, 5, 6, 7]})");
    // The member holds three values whatever the input, so the fourth, 7, is dropped. A length
    // mismatch is a warning, hence no errors below.
    EXPECT_THAT(longer.Triple, ElementsAre(4, 5, 6));
    _log.ExpectNoErrors();
}

// Two misspellings at different depths: one is a field of the component itself, the other a member
// of a record inside a field. The second message therefore names the field path and the record
// type too.
TEST_F(FieldTraitsTest, UnknownFieldsWarnNamingWhereTheyAre) {
    const std::vector<Object*> roots = Build(R"({"format": 1, "roots": [{"name": "Root", "children": [
        {"name": "Child", "components": [
            {"type": "TestMover", "fields": {"_Sped": 3}},
            {"type": "TestEverything", "fields": {"_Home": {"Lable": "x"}}}
        ]}]}]})");

    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Test.scene.json: Root/Child: TestMover: unknown field '_Sped'"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning,
                              "Test.scene.json: Root/Child: TestEverything._Home: unknown field 'Lable' of TestWaypoint"));
    _log.ExpectNoErrors();
}

TEST_F(FieldTraitsTest, PolymorphicRecordsMakeTheNamedTypeWithItsBaseFields) {
    const auto& bound = BuildOne<TestEverything>("TestEverything", R"({
        "_Effect": {"$type": "TestBurn", "Strength": 2, "Ticks": 3},
        "_Effects": [{"$type": "TestFreeze", "Seconds": 1.5}, null, {"Strength": 4}]
    })");

    // The cast gives null if another type was made, so the assertion below both checks the type
    // and guards the reads. Strength comes from the base record and Ticks from the derived one.
    const auto* burn = dynamic_cast<const Burn*>(bound.Effect.get());
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(burn->Strength, 2);
    EXPECT_EQ(burn->Ticks, 3);
    ASSERT_EQ(bound.Effects.size(), 3u);
    const auto* freeze = dynamic_cast<const Freeze*>(bound.Effects[0].get());
    ASSERT_NE(freeze, nullptr);
    EXPECT_EQ(freeze->Seconds, 1.5f);
    // A null entry is a valid empty pointer that keeps its place in the list, and it logs nothing.
    EXPECT_EQ(bound.Effects[1], nullptr);
    // Without "$type" the field's own (concrete, registered) type is made.
    ASSERT_NE(bound.Effects[2], nullptr);
    // typeid on a reference to a polymorphic object gives its dynamic type. Equality with Effect
    // rules out a derived type, which a dynamic_cast to Effect would let through.
    const Effect& made = *bound.Effects[2];
    EXPECT_EQ(typeid(made), typeid(Effect));
    EXPECT_EQ(bound.Effects[2]->Strength, 4);
    _log.ExpectNoErrors();
}

TEST(EnumNamesTest, ParsesNamesAndNamesValues) {
    // The values neither start at 0 nor follow one another, so using a position in the table as
    // the value would fail. Unnamed is left out of the registration to exercise the empty name.
    enum class Mood { Calm = 1, Cross = 5, Unnamed = 9 };
    // Registered without the registry, as game code does for logs and saved text.
    EnumNames<Mood>::Register({{"Calm", Mood::Calm}, {"Cross", Mood::Cross}});

    EXPECT_EQ(EnumNames<Mood>::Parse("Cross"), Mood::Cross);
    // Parsing is case-sensitive.
    EXPECT_EQ(EnumNames<Mood>::Parse("cross"), std::nullopt);
    EXPECT_EQ(EnumNames<Mood>::Name(Mood::Calm), "Calm");
    EXPECT_EQ(EnumNames<Mood>::Name(Mood::Unnamed), "");
    ASSERT_EQ(EnumNames<Mood>::All().size(), 2u);
    // The list keeps the order of registration.
    EXPECT_EQ(EnumNames<Mood>::All()[1].first, "Cross");
}

} // namespace
} // namespace engine::test
