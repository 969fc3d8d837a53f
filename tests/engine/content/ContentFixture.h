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

class TestEverything : public Component {
public:
    bool _Flag = false;
    int _Count = 7;
    std::int64_t _Big = 0;
    unsigned _Small = 3;
    float _Speed = 1.5f;
    double _Precise = 0;
    std::string _Label = "default";
    std::optional<std::string> _Nick = std::string("nick");
    Heading _Heading = Heading::North;
    Vector2 _V2;
    Vector3 _V3;
    Vector4 _V4;
    Rect _Area;
    Quaternion _Turn;
    Colour _Tint = Colour::White;
    std::array<int, 3> _Triple{1, 2, 3};
    std::vector<float> _Weights;
    std::vector<std::string> _Tags;
    Waypoint _Home;
    std::vector<Waypoint> _Route;
    std::shared_ptr<Effect> _Effect;
    std::vector<std::shared_ptr<Effect>> _Effects;
};

class TestHealth : public Component {
public:
    int _Max = 100;
    int _Current = 0;
    void OnCreate() override { _Current = _Max; }
};

class TestArmouredHealth : public TestHealth {
public:
    int _Armour = 0;
};

class TestMover : public Component {
public:
    float _Speed = 0;
};

class TestLinks : public Component {
public:
    Ref<Object> _Target;
    Ref<TestHealth> _Health;
    Ref<Component> _Any;
    std::vector<Ref<TestHealth>> _All;
    std::shared_ptr<Template> _Spawn;
    std::shared_ptr<TextAsset> _Notes;
};

// Reads what its reference points at as soon as it is created.
class TestReader : public Component {
public:
    Ref<TestHealth> _Health;
    int _SeenMax = -1;
    void OnCreate() override { _SeenMax = _Health ? _Health->_Max : -2; }
};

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
        .Field("_Flag", &TestEverything::_Flag)
        .Field("_Count", &TestEverything::_Count)
        .Field("_Big", &TestEverything::_Big)
        .Field("_Small", &TestEverything::_Small)
        .Field("_Speed", &TestEverything::_Speed)
        .Field("_Precise", &TestEverything::_Precise)
        .Field("_Label", &TestEverything::_Label)
        .Field("_Nick", &TestEverything::_Nick)
        .Field("_Heading", &TestEverything::_Heading)
        .Field("_V2", &TestEverything::_V2)
        .Field("_V3", &TestEverything::_V3)
        .Field("_V4", &TestEverything::_V4)
        .Field("_Area", &TestEverything::_Area)
        .Field("_Turn", &TestEverything::_Turn)
        .Field("_Tint", &TestEverything::_Tint)
        .Field("_Triple", &TestEverything::_Triple)
        .Field("_Weights", &TestEverything::_Weights)
        .Field("_Tags", &TestEverything::_Tags)
        .Field("_Home", &TestEverything::_Home)
        .Field("_Route", &TestEverything::_Route)
        .Field("_Effect", &TestEverything::_Effect)
        .Field("_Effects", &TestEverything::_Effects);
    registry.Component<TestHealth>("TestHealth").Field("_Max", &TestHealth::_Max);
    registry.Component<TestArmouredHealth>("TestArmouredHealth")
        .Base<TestHealth>()
        .Field("_Armour", &TestArmouredHealth::_Armour);
    registry.Component<TestMover>("TestMover").Priority(-5).Field("_Speed", &TestMover::_Speed);
    registry.Component<TestLinks>("TestLinks")
        .Field("_Target", &TestLinks::_Target)
        .Field("_Health", &TestLinks::_Health)
        .Field("_Any", &TestLinks::_Any)
        .Field("_All", &TestLinks::_All)
        .Field("_Spawn", &TestLinks::_Spawn)
        .Field("_Notes", &TestLinks::_Notes);
    registry.Component<TestReader>("TestReader").Field("_Health", &TestReader::_Health);
}

// Registers the test types, quiets the console, and leaves the world, the store and the scene
// manager clean after each test. The fixture owns the world, so no fallback world outlives the
// test and takes the place of an engine's world in later tests of the process.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterContentTestTypes();
        Logger::Instance().SetMinimumConsoleLevel(LogLevel::Warning);
    }
    void TearDown() override {
        World::Current().Teardown();
        ContentStore::Instance().Clear();
        SceneManager::Instance().Reset();
        Time::Reset();
    }

    // Builds a scene file's inert roots; fails the test when the file as a whole is rejected.
    std::vector<Object*> Build(const std::string& text, const std::string& fileName = "Test.scene.json") {
        std::string error;
        const std::optional<nlohmann::json> file = SceneFile::Parse(text, fileName, error);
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
        const std::vector<Object*> roots = Build(R"({"format": 1, "roots": [{"name": "Root", "components": [
            {"type": ")" + type + R"(", "fields": )" + fields + "}]}]}");
        T* component = roots.empty() ? nullptr : roots[0]->GetComponent<T>();
        if (component == nullptr) {
            throw std::runtime_error("no " + type + " was built");
        }
        return *component;
    }

    World _world;
    LogCapture _log;
};

} // namespace engine::test
