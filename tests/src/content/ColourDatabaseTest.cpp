/*
 * Checks the colour database that is reachable through a static instance, and the number of
 * collectable colours it reports. The first fixture builds databases in code to follow the
 * instance as they appear, replace each other and are destroyed. The second takes the database
 * object out of the shipped global scene, loads it as a small scene of its own and checks that its
 * colours are within range and far enough apart. Both run in a test harness with a log capture,
 * since errors and warnings are part of what is checked.
 */
#include "content/ColourDatabase.h"


#include "engine/content/ContentStore.h"
#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;

class ColourDatabaseTest : public ::testing::Test {
protected:
    // The list is filled inside the build callback, before the database checks it for emptiness;
    // otherwise a database with three colours would log an error as well. The returned pointer
    // does not own the component, which goes away with its object in the world.
    ColourDatabase* MakeDatabase(const char* name, int colours) {
        ColourDatabase* database = nullptr;
        harness.Build(name, [&](engine::Object& object) {
            database = object.AddComponent<ColourDatabase>().Get();
            database->CollectableColours.assign(static_cast<std::size_t>(colours), HSVColour::NoShift());
        });
        return database;
    }

    engine::test::Harness harness;
    engine::test::LogCapture log;
};

TEST_F(ColourDatabaseTest, CollectableColoursCountOneWithoutADatabase) {
    // Without an instance the count is 1, not 0, so callers can still size a list by it.
    EXPECT_EQ(ColourDatabase::NumCollectableColours(), 1);
    ColourDatabase* database = MakeDatabase("Colours", 3);
    EXPECT_EQ(ColourDatabase::NumCollectableColours(), 3);

    harness.GetWorld().Destroy(&database->GetObject());
    // One frame runs between Destroy and the checks so that the removal has taken effect. The
    // database pointer must not be used from here on.
    harness.RunFrames(1);
    EXPECT_EQ(ColourDatabase::Instance(), nullptr);
    EXPECT_EQ(ColourDatabase::NumCollectableColours(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(ColourDatabaseTest, SecondInstanceLogsWithItsObjectAndTakesOver) {
    ColourDatabase* first = MakeDatabase("First", 3);
    ColourDatabase* second = MakeDatabase("Second", 4);

    const std::vector<engine::LogEntry> entries = log.Entries();
    // Has to be an ASSERT, because the lines below index the first entry and would read past the
    // end of an empty list.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, LogLevel::Error);
    EXPECT_EQ(entries[0].Message, "Second instance of SquelboColour");
    // The context is the name of the newcomer's object, not of the one being replaced.
    EXPECT_EQ(entries[0].Context, "Second");
    EXPECT_EQ(ColourDatabase::Instance(), second);

    // The replaced one going away must not clear the current instance.
    harness.GetWorld().Destroy(&first->GetObject());
    harness.RunFrames(1);
    EXPECT_EQ(ColourDatabase::Instance(), second);
    EXPECT_EQ(ColourDatabase::NumCollectableColours(), 4);
}

TEST_F(ColourDatabaseTest, EmptyCollectableListIsAContentError) {
    MakeDatabase("Colours", 0);
    // An empty list is reported as soon as the database is built, without a frame being run.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no collectable colours"));
}

// The shipped database, bound from the global scene as the game binds it.
class ColourDatabaseContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Component types are registered before the scene is loaded, since loading has to create
        // components from the type names in the JSON.
        engine::TypeList::RegisterAll();
        const std::string path = std::string(SQUELBO_ASSETS_DIR) + "/Scenes/Shared/Global.template.json";
        const engine::ReadResult file = engine::Files::ReadAll(path);
        ASSERT_TRUE(file.Ok) << file.Error;
        const std::optional<nlohmann::json> scene = engine::Json::Parse(file.Bytes);
        ASSERT_TRUE(scene.has_value());
        nlohmann::json roots = nlohmann::json::array();
        // Looks at direct children of the scene only, so a database nested deeper is not found and
        // the size check below fails. A child without a name falls back to an empty one and is
        // skipped.
        for (const nlohmann::json& root : scene->at("children")) {
            if (root.value("name", "") == "ColourDatabase") {
                roots.push_back(root);
            }
        }
        ASSERT_EQ(roots.size(), 1u) << "one ColourDatabase at the top of the global scene";
        const nlohmann::json colours{{"format", 1}, {"roots", roots}};
        engine::ContentStore::Instance().AddSceneJson("Colours", engine::Json::Dump(colours));
        // No frames are run here, so the load must already be complete when the call returns; the
        // instance is read right after it.
        ASSERT_TRUE(harness.LoadScene("Colours").IsDone());
        database = ColourDatabase::Instance();
        ASSERT_NE(database, nullptr);
    }

    // Fixed colours may be greyed out (a locked icon); clay must stay a colour.
    static void ExpectSensible(const HSVColour& colour, const std::string& label, float minSaturation = 0) {
        EXPECT_GE(colour.Saturation, minSaturation) << label;
        EXPECT_LE(colour.Saturation, 1.5f) << label;
        EXPECT_GE(colour.Value, 0.2f) << label;
        EXPECT_LE(colour.Value, 1.5f) << label;
        // A hue may go a full turn either way, so -30 and 330 are both accepted though they mean
        // the same shift.
        EXPECT_GE(colour.Hue, -360.0f) << label;
        EXPECT_LE(colour.Hue, 360.0f) << label;
    }

    // Declared before the harness, so capturing starts before the harness exists and covers
    // everything logged during SetUp.
    engine::test::LogCapture log;
    engine::test::Harness harness;
    ColourDatabase* database = nullptr;
};

// Distance around the colour circle, from 0 to 180. Hues 350 and 10 differ by 340, and the shorter
// way round is 20. The fmod is needed because hues from -360 to 360 can lie up to 720 apart.
float HueDistance(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::fmin(d, 360.0f - d);
}

TEST_F(ColourDatabaseContentTest, ShipsDistinctSensibleClayColoursStartingWithTheMainClay) {
    log.ExpectNoErrors();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    const std::vector<HSVColour>& clay = database->CollectableColours;
    // Stops the test before the first colour is read from a list that may be empty.
    ASSERT_GE(clay.size(), 3u);
    EXPECT_EQ(ColourDatabase::NumCollectableColours(), static_cast<int>(clay.size()));
    // Colour 0 is the clay the art is drawn in.
    EXPECT_EQ(clay[0], HSVColour::NoShift());
    for (std::size_t i = 0; i < clay.size(); ++i) {
        // A higher minimum saturation than for the fixed colours below, which use the default of
        // 0.
        ExpectSensible(clay[i], "clay colour " + std::to_string(i), 0.5f);
        // Comparing only with earlier colours visits each pair once and never a colour with
        // itself.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GE(HueDistance(clay[i].Hue, clay[j].Hue), 30.0f) << "clay colours " << j << " and " << i;
        }
    }
    ExpectSensible(database->LockedIconColour, "_LockedIconColour");
    ExpectSensible(database->QuibColour, "_QuibColour");
    ExpectSensible(database->PowerPlayColour, "_PowerPlayColour");
    ExpectSensible(database->TrapSplatColour, "_TrapSplatColour");
}

} // namespace
} // namespace squelbo
