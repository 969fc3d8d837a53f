/*
 * Tests obstacle definitions and the classes built on them: the database that finds them by name
 * or index, the casts that refer to them by mould name, and the cast list that draws one at
 * random. Definitions come either straight from Make or from in-memory templates that MakeDatabase
 * registers before it builds the database. Casts find their definition through that database, so
 * the cast tests call MakeDatabase first. Error cases check the logged message as well as the
 * fallback value.
 */
#include "content/GameModeDatabase.h"
#include "content/ObstacleCast.h"
#include "content/ObstacleCasts.h"
#include "content/ObstacleDatabase.h"
#include "content/ObstacleDefinition.h"
#include "content/ObstacleLookups.h"
#include "content/ObstacleSpawnCriteriaBase.h"
#include "foundation/BuildDetails.h"
#include "hill/CurrentHill.h"

#include "engine/content/BindContext.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"
#include "engine/math/Random.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace squelbo {
namespace {

using namespace engine;

class ObstacleDefinitionTest : public ::testing::Test {
protected:
    // Runs while the harness member is being initialised, so the types are registered before the
    // harness exists.
    static EngineConfig Config() {
        engine::TypeList::RegisterAll();
        return engine::test::Harness::TestConfig();
    }

    // The harness's world holds the object, and the reference is for use within the test. The name
    // matters in some tests, since error messages and StatName contain it.
    ObstacleDefinition& Make(const std::function<void(ObstacleDefinition&)>& setup, const char* name = "Mould") {
        ObstacleDefinition* made = nullptr;
        harness.Build(name, [&](Object& root) {
            made = root.AddComponent<ObstacleDefinition>().Get();
            setup(*made);
        });
        return *made;
    }

    // A database over in-memory templates; names may repeat, paths keep them apart.
    ObstacleDatabase& MakeDatabase(const std::vector<std::pair<std::string, float>>& moulds) {
        // The running number keeps the paths distinct and sets the order; the mould's real name is
        // given inside the template.
        int index = 0;
        for (const auto& [name, size] : moulds) {
            const std::string path = std::string(ObstacleDatabase::ContentPath) + "/" + std::to_string(index++);
            // Name and size are copied into the function, because it may run after the loop
            // variables are gone.
            ContentStore::Instance().AddTemplate(path, [name = name, size = size](Object& root) {
                root.SetName(name);
                root.AddComponent<ObstacleDefinition>()->Size = size;
            });
        }
        ObstacleDatabase* made = nullptr;
        // Built after the templates are registered, so that loading finds them.
        harness.Build("Database", [&](Object& root) { made = root.AddComponent<ObstacleDatabase>().Get(); });
        return *made;
    }

    engine::test::LogCapture log;
    engine::test::Harness harness{Config()};
};

// A per-colour table, when present, decides alone: with {4, 5} colour 1 gives 5, while 2 and -1
// give 0 and an error, without falling back to the size.
TEST_F(ObstacleDefinitionTest, SquashClayComesFromColourTableOrSingleValue) {
    struct Case {
        float Size;
        float ClayValue;
        std::vector<float> PerColour;
        int Colour;
        float Expected;
        bool Error;
    };
    const Case cases[] = {
        {7, -1, {}, 2, 7, false},          // negative single value means the size
        {7, 0, {}, 0, 0, false},           // zero is a real value, not "unset"
        {7, 3, {}, 9, 3, false},           // one value serves every colour
        {7, -1, {4, 5}, 1, 5, false},
        {7, -1, {4, 5}, 2, 0, true},
        {7, -1, {4, 5}, -1, 0, true},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an error from one case out of the next. The comparison
        // below also demands that valid cases log nothing.
        engine::test::LogCapture capture;
        ObstacleDefinition& definition = Make([&](ObstacleDefinition& d) {
            d.Size = c.Size;
            d.ClayValue = c.ClayValue;
            d.ColourClayValues = c.PerColour;
        });
        EXPECT_EQ(definition.ClayValueForColour(c.Colour), c.Expected) << "colour " << c.Colour;
        EXPECT_EQ(capture.Contains(LogLevel::Error, "No Clay value for colour " + std::to_string(c.Colour) + " set on Mould"),
                  c.Error);
    }
}

TEST_F(ObstacleDefinitionTest, CostIsHalvedAndFlooredUnlessFreeToPlay) {
    ObstacleDefinition& definition = Make([](ObstacleDefinition& d) { d.ColourCosts = {25, 40}; });
    // With no BuildDetails object the cost is halved, just as with the flag off: 25 / 2 = 12.5,
    // floored to 12.
    EXPECT_EQ(definition.CostForColour(0), 12);

    BuildDetails* build = nullptr;
    harness.Build("BuildDetails", [&](Object& root) { build = root.AddComponent<BuildDetails>().Get(); });
    build->F2PEconomy = false;
    EXPECT_EQ(definition.CostForColour(0), 12);
    build->F2PEconomy = true;
    EXPECT_EQ(definition.CostForColour(0), 25);

    // Two costs are set, so colour 2 is the first index outside the table.
    EXPECT_EQ(definition.CostForColour(2), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No Cost for colour 2 set on Mould"));
}

TEST_F(ObstacleDefinitionTest, RascalsWearTheCurrentHillsColoursOthersTheirOwn) {
    const HSVColour own{10, 1, 1};
    // The hills have tables of different length, so colour 1 exists on hill 2 but not on hill 1,
    // and colour 2 on neither.
    const std::map<int, std::vector<HSVColour>> hillColours{{1, {{100, 1, 1}}}, {2, {{200, 1, 1}, {210, 1, 1}}}};
    CurrentHill* hill = nullptr;
    harness.Build("CurrentHill", [&](Object& root) { hill = root.AddComponent<CurrentHill>().Get(); });
    ObstacleLookups::CurrentHillRascalColours = [&]() -> const std::vector<HSVColour>* {
        return &hillColours.at(hill->ID());
    };
    ObstacleDefinition& rascal = Make([&](ObstacleDefinition& d) {
        d.Type = ObstacleType::Rascal;
        // Three colours of its own make index 2 valid here, so the error for that index below
        // shows that the hill's table is the one being read.
        d.Colours = {own, own, own};
    });
    ObstacleDefinition& creature = Make([&](ObstacleDefinition& d) { d.Colours = {own}; });

    hill->SetID(1);
    EXPECT_EQ(rascal.GetColour(0), (HSVColour{100, 1, 1}));
    hill->SetID(2);
    EXPECT_EQ(rascal.GetColour(1), (HSVColour{210, 1, 1}));
    EXPECT_EQ(rascal.GetColour(2), HSVColour::NoShift());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No rascal colour index 2 found for hill 2"));

    // Taken after the rascal's error. A creature with an index out of range gets no shift too, but
    // must not log, so the count has to stay the same.
    const int errors = log.Count(LogLevel::Error);
    EXPECT_EQ(creature.GetColour(0), own);
    EXPECT_EQ(creature.GetColour(1), HSVColour::NoShift());
    EXPECT_EQ(creature.GetColour(-1), HSVColour::NoShift());
    EXPECT_EQ(log.Count(LogLevel::Error), errors);
}

TEST_F(ObstacleDefinitionTest, HeartsAndInvulnerabilityFollowHillOrderWithinTheTable) {
    ObstacleDefinition& definition = Make([](ObstacleDefinition&) {});
    definition.HillOrder = 6;
    // The order is already 6 here, yet the fallback of 1 applies until a GameModeDatabase is
    // built. Afterwards the same order gives 10 hearts and a time of 2.0.
    EXPECT_EQ(definition.HeartValue(), 1) << "no game-mode tables yet";
    EXPECT_EQ(definition.InvulnerableTimePerHeart(), 1.0f);

    harness.Build("GameModes", [](Object& root) { root.AddComponent<GameModeDatabase>(); });
    // Orders -1, 0 and 7 check both ends: they give 1 heart and a time of 1.0 instead of reading
    // outside the table.
    const std::tuple<int, int, float> cases[] = {{0, 1, 1.0f}, {1, 1, 1.0f}, {5, 5, 1.8f}, {6, 10, 2.0f}, {7, 1, 1.0f},
                                                 {-1, 1, 1.0f}};
    for (const auto& [order, hearts, time] : cases) {
        definition.HillOrder = order;
        EXPECT_EQ(definition.HeartValue(), hearts) << "hill order " << order;
        EXPECT_EQ(definition.InvulnerableTimePerHeart(), time) << "hill order " << order;
    }
}

TEST_F(ObstacleDefinitionTest, DerivedFlagsAndStatName) {
    ObstacleDefinition& definition = Make([](ObstacleDefinition& d) { d.ClayColoured = false; }, "Blob");
    // The object's name serves as the stat name until _StatName is bound to something else.
    EXPECT_EQ(definition.StatName(), "Blob");
    engine::BindContext context("test");
    engine::Registry::Instance().FieldsOf(engine::ComponentTypeOf<ObstacleDefinition>()).at("_StatName")->Bind(definition, "Blobs", context);
    EXPECT_EQ(definition.StatName(), "Blobs");

    struct Case {
        ObstacleType Type;
        bool Monster;
        bool Splattable;
        bool Hsv;
    };
    // ClayColoured is off for all the cases, and natives and power-ups are the types that then use
    // the HSV shader. Power-ups are the one type listed that can't be splatted.
    const Case cases[] = {{ObstacleType::Creature, true, true, false},
                          {ObstacleType::Rascal, true, true, false},
                          {ObstacleType::Native, false, true, true},
                          {ObstacleType::PowerUp, false, false, true},
                          {ObstacleType::Trap, false, true, false}};
    for (const Case& c : cases) {
        definition.Type = c.Type;
        EXPECT_EQ(definition.IsAMonster(), c.Monster);
        EXPECT_EQ(definition.Splattable(), c.Splattable);
        EXPECT_EQ(definition.UsesHSVShader(), c.Hsv);
    }
}

TEST_F(ObstacleDefinitionTest, DatabaseFindsFirstOfEqualNamesAndBoundsIndices) {
    ObstacleDatabase& database = MakeDatabase({{"Blob", 1}, {"Rock", 2}, {"Blob", 3}});
    ASSERT_EQ(database.ObstacleDefinitions().size(), 3u);
    ASSERT_NE(database.GetDefitnion("Blob"), nullptr);
    // Two moulds are called Blob; size 1 identifies the first one loaded. The second can still be
    // reached by its index, where size 3 comes back.
    EXPECT_EQ(database.GetDefitnion("Blob")->Size, 1);
    EXPECT_EQ(database.GetDefitnion("Nope"), nullptr);
    EXPECT_EQ(database.GetDefitnionByIndex(2)->Size, 3);
    EXPECT_EQ(database.GetDefitnionByIndex(3), nullptr);
    EXPECT_EQ(database.GetDefitnionByIndex(-1), nullptr);
    EXPECT_EQ(ObstacleDatabase::Instance(), &database);
}

TEST_F(ObstacleDefinitionTest, SecondDatabaseComplainsAndTakesOver) {
    ObstacleDatabase& first = MakeDatabase({});
    ObstacleDatabase* second = nullptr;
    harness.Build("Second", [&](Object& root) { second = root.AddComponent<ObstacleDatabase>().Get(); });
    // A second database is reported as an error but still becomes the instance.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ObstacleDatabase created twice"));
    EXPECT_EQ(ObstacleDatabase::Instance(), second);

    // Removing the replaced database must not clear the instance, which by now belongs to the
    // second one. A frame is run so that the removal can take effect before the check.
    World::Current().Destroy(&first.GetObject());
    harness.RunFrames(1);
    EXPECT_EQ(ObstacleDatabase::Instance(), second);
}

TEST_F(ObstacleDefinitionTest, CastLooksItsDefinitionUpOnceAndReportsUnknownMoulds) {
    MakeDatabase({{"Small", 1}, {"Big", 9}});
    ObstacleCast small(CastId("Small", 2));
    ObstacleCast big(CastId("Big", 0));
    ASSERT_NE(small.Defintion(), nullptr);
    EXPECT_EQ(small.ColourIndex(), 2);
    EXPECT_EQ(small.ToString(), "Small:size 1");
    // Casts are ordered by the size of their definitions, 1 against 9 here, and the colour plays
    // no part.
    EXPECT_EQ(small.CompareTo(big), -1);
    EXPECT_EQ(big.CompareTo(small), 1);
    EXPECT_EQ(big.CompareTo(big), 0);

    // The definition was already looked up above, so renaming must drop the old result; otherwise
    // size 1 would come back.
    small.SetName("Big");
    EXPECT_EQ(small.Defintion()->Size, 9);

    ObstacleCast missing(CastId("Ghost", 0));
    EXPECT_EQ(missing.Defintion(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Mould Ghost does not exist"));
}

// Accepts casts whose name is in a given list and ignores the second argument, so the test
// controls exactly which casts may be picked.
class NameIs final : public ObstacleSpawnCriteriaBase {
public:
    explicit NameIs(std::vector<std::string> names) : _names(std::move(names)) {}
    bool Matches(ObstacleCast& cast, int) const override {
        return std::find(_names.begin(), _names.end(), cast.Name()) != _names.end();
    }

private:
    std::vector<std::string> _names;
};

TEST_F(ObstacleDefinitionTest, RandomPickIsUniformOverMatchesOnly) {
    MakeDatabase({{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}});
    ObstacleCasts casts(8);
    EXPECT_GE(casts.Capacity(), 8);
    for (const char* name : {"A", "B", "C", "D"}) {
        casts.List.emplace_back(CastId(name, 0));
    }

    // No match gives null, not some other cast.
    EXPECT_EQ(casts.RandomCastMatchingCriteria(NameIs({"Z"}), 0), nullptr);
    // Repeated because a pick that ignored the criteria would still hit C about one time in four.
    for (int i = 0; i < 20; ++i) {
        ObstacleCast* only = casts.RandomCastMatchingCriteria(NameIs({"C"}), 0);
        ASSERT_NE(only, nullptr);
        EXPECT_EQ(only->Name(), "C");
    }

    // A fixed seed makes the counts below repeatable.
    Random::Seed(7);
    std::map<std::string, int> picks;
    const int trials = 3000;
    for (int i = 0; i < trials; ++i) {
        ++picks[casts.RandomCastMatchingCriteria(NameIs({"A", "C", "D"}), 0)->Name()];
    }
    EXPECT_EQ(picks.count("B"), 0u);
    for (const char* name : {"A", "C", "D"}) {
        // Three matches share 3000 picks, so about 1000 each, within 150. A method that started at
        // a random place and walked on to the next match would give C the share of B as well,
        // about 1500, and fail.
        EXPECT_NEAR(picks[name], trials / 3, trials / 20) << name;
    }

    casts.Clear();
    // Even with the base criteria, an empty list has to give null.
    EXPECT_EQ(casts.RandomCastMatchingCriteria(ObstacleSpawnCriteriaBase(), 0), nullptr);
}

TEST_F(ObstacleDefinitionTest, CountWithTypeReadsDefinitions) {
    // Added before MakeDatabase, so that the database picks this template up together with Blob.
    ContentStore::Instance().AddTemplate("Obstacles/Database/Trap", [](Object& root) {
        root.AddComponent<ObstacleDefinition>()->Type = ObstacleType::Trap;
    });
    MakeDatabase({{"Blob", 1}});
    ObstacleCasts casts(3);
    casts.List = {ObstacleCast(CastId("Trap", 0)), ObstacleCast(CastId("Blob", 0)), ObstacleCast(CastId("Trap", 1))};
    EXPECT_EQ(casts.CountWithType(ObstacleType::Trap), 2);
    // Blob was given no type, so it counts as a creature, the default. The two Trap casts differ
    // in colour, which the count ignores.
    EXPECT_EQ(casts.CountWithType(ObstacleType::Creature), 1);
}

} // namespace
} // namespace squelbo
