/*
 * Supplies components and records that cover many kinds of field, registers them, and gives tests
 * a fixture that turns scene text into objects. SetUp registers the types before a test can name
 * them in text. Build parses the text and instantiates its roots, and BuildOne wraps a single
 * component's fields in such a text and hands back the component. TearDown empties the
 * process-wide world, store, scene manager and clock that the tests share.
 */
#pragma once

#include "engine/content/ContentStore.h"
#include "engine/content/Registry.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::test {

enum class Heading { North, East, South, West };

// Carries a reference inside a record, and TestEverything holds it both by value and in a vector,
// so references have to be handled at every depth.
struct Waypoint {
    std::string Label;
    Vector3 Position;
    Ref<Object> Marker;
};

// Polymorphic records: clones must get their own copies.
struct Effect {
    virtual ~Effect() = default;
    float Strength = 1;
};

// Adds a reference of its own below the base, which is lost if a copy made through an Effect
// pointer keeps only the base part.
struct Burn : Effect {
    int Ticks = 0;
    Ref<Object> Source;
};

struct Freeze : Effect {
    float Seconds = 0;
};

// Not registered as an Effect, so it cannot stand in for one.
struct Stranger {
    virtual ~Stranger() = default;
    int Value = 0;
};

// Several defaults differ from zero, so a test can tell a field left alone from one that was set
// to zero or emptied.
class TestEverything : public Component {
public:
    bool Flag = false;
    int Count = 7;
    std::int64_t Big = 0;
    unsigned Small = 3;
    float Speed = 1.5f;
    double Precise = 0;
    std::string Label = "default";
    std::optional<std::string> Nick = std::string("nick");
    // The type is qualified because the member takes over its name inside the class; Effect below
    // needs the same.
    test::Heading Heading = test::Heading::North;
    Vector2 V2;
    Vector3 V3;
    Vector4 V4;
    Rect Area;
    Quaternion Turn;
    Colour Tint = Colour::White;
    std::array<int, 3> Triple{1, 2, 3};
    std::vector<float> Weights;
    std::vector<std::string> Tags;
    Waypoint Home;
    std::vector<Waypoint> Route;
    std::shared_ptr<test::Effect> Effect;
    std::vector<std::shared_ptr<test::Effect>> Effects;
};

// Current is not a registered field and is filled only by OnCreate. If it equals a Max given in a
// file, the fields were set before OnCreate ran.
class TestHealth : public Component {
public:
    int Max = 100;
    int Current = 0;
    void OnCreate() override { Current = Max; }
};

// Registered with TestHealth as its base, so inherited fields can be tested along with its own.
class TestArmouredHealth : public TestHealth {
public:
    int Armour = 0;
};

class TestMover : public Component {
public:
    float Speed = 0;
};

// Ref fields point at objects and components, while the shared pointers hold content items and so
// count as holders when the store looks for unreferenced ones.
class TestLinks : public Component {
public:
    Ref<Object> Target;
    Ref<TestHealth> Health;
    Ref<Component> Any;
    std::vector<Ref<TestHealth>> All;
    std::shared_ptr<Template> Spawn;
    std::shared_ptr<TextAsset> Notes;
};

// Reads what its reference points at as soon as it is created.
class TestReader : public Component {
public:
    Ref<TestHealth> Health;
    // Three outcomes: -1 means OnCreate never ran, -2 means it ran with an empty reference, and
    // anything else is the Max it read.
    int SeenMax = -1;
    void OnCreate() override { SeenMax = Health ? Health->Max : -2; }
};

// Field names in files carry a leading underscore for components but not for records. Bases are
// registered ahead of the types that name them. This runs again for each test in the process, on
// the same registry.
inline void RegisterContentTestTypes() {
    Registry& registry = Registry::Instance();
    registry.Enumeration<Heading>(
        {{"North", Heading::North}, {"East", Heading::East}, {"South", Heading::South}, {"West", Heading::West}});
    registry.Record<Waypoint>("TestWaypoint")
        .Field("Label", &Waypoint::Label)
        .Field("Position", &Waypoint::Position)
        .Field("Marker", &Waypoint::Marker);
    registry.Record<Effect>("TestEffect").Field("Strength", &Effect::Strength);
    registry.Record<Burn>("TestBurn").Base<Effect>().Field("Ticks", &Burn::Ticks).Field("Source", &Burn::Source);
    registry.Record<Freeze>("TestFreeze").Base<Effect>().Field("Seconds", &Freeze::Seconds);
    registry.Record<Stranger>("TestStranger").Field("Value", &Stranger::Value);
    registry.Component<TestEverything>("TestEverything")
        .Field("_Flag", &TestEverything::Flag)
        .Field("_Count", &TestEverything::Count)
        .Field("_Big", &TestEverything::Big)
        .Field("_Small", &TestEverything::Small)
        .Field("_Speed", &TestEverything::Speed)
        .Field("_Precise", &TestEverything::Precise)
        .Field("_Label", &TestEverything::Label)
        .Field("_Nick", &TestEverything::Nick)
        .Field("_Heading", &TestEverything::Heading)
        .Field("_V2", &TestEverything::V2)
        .Field("_V3", &TestEverything::V3)
        .Field("_V4", &TestEverything::V4)
        .Field("_Area", &TestEverything::Area)
        .Field("_Turn", &TestEverything::Turn)
        .Field("_Tint", &TestEverything::Tint)
        .Field("_Triple", &TestEverything::Triple)
        .Field("_Weights", &TestEverything::Weights)
        .Field("_Tags", &TestEverything::Tags)
        .Field("_Home", &TestEverything::Home)
        .Field("_Route", &TestEverything::Route)
        .Field("_Effect", &TestEverything::Effect)
        .Field("_Effects", &TestEverything::Effects);
    registry.Component<TestHealth>("TestHealth").Field("_Max", &TestHealth::Max);
    registry.Component<TestArmouredHealth>("TestArmouredHealth")
        .Base<TestHealth>()
        .Field("_Armour", &TestArmouredHealth::Armour);
    registry.Component<TestMover>("TestMover").Priority(-5).Field("_Speed", &TestMover::Speed);
    registry.Component<TestLinks>("TestLinks")
        .Field("_Target", &TestLinks::Target)
        .Field("_Health", &TestLinks::Health)
        .Field("_Any", &TestLinks::Any)
        .Field("_All", &TestLinks::All)
        .Field("_Spawn", &TestLinks::Spawn)
        .Field("_Notes", &TestLinks::Notes);
    registry.Component<TestReader>("TestReader").Field("_Health", &TestReader::Health);
}

// Registers the test types, quiets the console, and leaves the world, the store and the scene
// manager clean after each test. The fixture owns the world, so no fallback world outlives the
// test and takes the place of an engine's world in later tests of the process.
class ContentFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it before loading content, or the test types
    // may be unknown.
    void SetUp() override {
        RegisterContentTestTypes();
        Logger::Instance().SetMinimumConsoleLevel(LogLevel::Warning);
    }
    void TearDown() override {
        // Objects go first, then the store whose items they may refer to. These are singletons, so
        // whatever stayed behind would be seen by the next test.
        World::Current().Teardown();
        ContentStore::Instance().Clear();
        SceneManager::Instance().Reset();
        Time::Reset();
    }

    // Builds a scene file's inert roots; fails the test when the file as a whole is rejected.
    std::vector<Object*> Build(const std::string& text, const std::string& fileName = "Test.scene.json") {
        std::string error;
        const std::optional<nlohmann::json> file = SceneFile::Parse(text, fileName, error);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded and an empty list is returned.
        EXPECT_TRUE(file) << error;
        if (!file) {
            return {};
        }
        std::optional<std::vector<Object*>> roots = SceneFile::Instantiate(*file, fileName);
        EXPECT_TRUE(roots);
        return roots ? *roots : std::vector<Object*>();
    }

    // One root holding one component with the given fields.
    template <class T>
    T& BuildOne(const std::string& type, const std::string& fields) {
        // The type and the fields are pasted into the text unescaped, so fields must be a whole
        // JSON object: TestMover with {"_Speed": 2} gives {"type": "TestMover", "fields":
        // {"_Speed": 2}}.
        const std::vector<Object*> roots = Build(R"({"format": 1, "roots": [{"name": "Root", "components": [
            {"type": ")" + type + R"(", "fields": )" + fields + "}]}]}");
        T* component = roots.empty() ? nullptr : roots[0]->GetComponent<T>();
        if (component == nullptr) {
            // A reference has no null to return, so the test ends here; GoogleTest reports the
            // exception as a failure.
            throw std::runtime_error("no " + type + " was built");
        }
        return *component;
    }

    World _world;
    // Gathers entries over the whole test, so a test that counts messages case by case clears it
    // in between.
    LogCapture _log;
};

} // namespace engine::test
