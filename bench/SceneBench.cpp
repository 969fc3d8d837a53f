/*
 * Times turning an in-memory scene description into live objects. The component types are
 * registered first, then one JSON scene is built outside the loop and reused. Each iteration
 * instantiates it and makes its roots live in the harness's world, then tears them down with the
 * clock stopped.
 */
#include "engine/content/Registry.h"
#include "engine/content/SceneFile.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

class BenchMover : public engine::Component {
public:
    float Speed = 0;
    engine::Vector3 Direction;
    std::string Label;
};

class BenchLink : public engine::Component {
public:
    engine::Ref<engine::Object> Target;
    int Count = 0;
};

class BenchFlags : public engine::Component {
public:
    bool On = false;
    std::vector<int> Values;
};

// The component and field names here must match the strings MakeScene writes, since the scene
// refers to types and fields by name alone.
void RegisterBenchTypes() {
    auto& registry = engine::Registry::Instance();
    registry.Component<BenchMover>("BenchMover")
        .Field("_Speed", &BenchMover::Speed)
        .Field("_Direction", &BenchMover::Direction)
        .Field("_Label", &BenchMover::Label);
    registry.Component<BenchLink>("BenchLink").Field("_Target", &BenchLink::Target).Field("_Count", &BenchLink::Count);
    registry.Component<BenchFlags>("BenchFlags").Field("_On", &BenchFlags::On).Field("_Values", &BenchFlags::Values);
}

// 1,000 objects (a root with 999 children), 3 components each, every link pointing at the root.
nlohmann::json MakeScene(int objects) {
    // The doubled braces matter: a list of string-keyed pairs becomes a JSON object, so _Target is
    // {"obj": 1}, while {1, 2, 3} becomes an array.
    auto object = [](int id) {
        return nlohmann::json{
            {"id", id},
            {"name", "Object" + std::to_string(id)},
            {"transform", {{"position", {id, 0, 0}}}},
            {"components",
             {{{"type", "BenchMover"}, {"fields", {{"_Speed", 2.5}, {"_Direction", {0, 0, 1}}, {"_Label", "mover"}}}},
              {{"type", "BenchLink"}, {"fields", {{"_Target", {{"obj", 1}}}, {"_Count", id}}}},
              {{"type", "BenchFlags"}, {"fields", {{"_On", true}, {"_Values", {1, 2, 3}}}}}}}};
    };
    nlohmann::json root = object(1);
    // Ids start at 2 because the root holds 1, the id every link targets.
    for (int id = 2; id <= objects; ++id) {
        root["children"].push_back(object(id));
    }
    return {{"format", 1}, {"roots", {root}}};
}

void SceneInstantiation(benchmark::State& state) {
    RegisterBenchTypes();
    engine::test::Harness harness;
    const int objects = static_cast<int>(state.range(0));
    const nlohmann::json scene = MakeScene(objects);
    for (auto _ : state) {
        auto roots = engine::SceneFile::Instantiate(scene, "bench.scene.json");
        for (engine::Object* root : *roots) {
            harness.GetWorld().MakeLive(*root, "bench");
        }
        // Teardown is untimed, and keeps objects from piling up across iterations. No frame runs
        // in this loop, so the destruction pass is called by hand.
        state.PauseTiming();
        for (engine::Object* root : *roots) {
            harness.GetWorld().Destroy(root);
        }
        harness.GetWorld().RunDestructionPass();
        state.ResumeTiming();
    }
    // The count is for one iteration and the library scales it: 1,000 objects over 50 iterations
    // in 0.5 s reports 100,000 a second.
    state.counters["objects_per_second"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(SceneInstantiation)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
