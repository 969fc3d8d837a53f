// The ball's squash marks and the zoom level's frame.
#include "src/ShippedGame.h"

#include "ball/SquashMark.h"
#include "ball/SquashMarkController.h"
#include "ball/Tumbix.h"
#include "ball/ZoomLevel.h"
#include "content/ColourDatabase.h"
#include "content/HillDatabase.h"
#include "content/ObstacleDefinition.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"
#include "monsters/ObstacleMould.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace squelbo;

// The shipped ball with its three mark layers on hill 1, a creature to squash, and the
// shipped zoom radii running.
class MarkedBall {
public:
    MarkedBall() : _harness(ShippedGameConfig()) {
        _harness.Build("Databases", [](engine::Object& root) {
            root.AddComponent<HillDatabase>();
            root.AddComponent<SaveData>();
            root.AddComponent<CurrentHill>();
            auto colours = root.AddComponent<ColourDatabase>();
            colours->CollectableColours = {{0, 1, 1}, {120, 1, 1}, {240, 1, 1}};
            colours->TrapSplatColour = {300, 1, 1};
        });
        _harness.Build("Creature1A", [this](engine::Object& root) {
            auto definition = root.AddComponent<ObstacleDefinition>();
            definition->Size = 1;
            _monster = root.AddComponent<ObstacleMould>().Get();
            _monster->Definition = definition.Get();
            _monster->Colour = {120, 1, 1};
        });
        _harness.Build("ZoomLevel", [this](engine::Object& root) {
            _zoom = root.AddComponent<ZoomLevel>().Get();
            _zoom->MaxRadiusPerZoom = {0.5f, 0.9f, 1.4f};
        });
        _zoom->Run();
        const auto ball = engine::ContentStore::Instance().Load<engine::Template>("Ball/Tumbix");
        engine::World::Current().Clone(*ball->Root());
        _harness.RunFrames(1);
    }

    static SquashMarkController& Marks() { return *Tumbix::Instance()->GetComponent<SquashMarkController>(); }
    ObstacleMould& Monster() { return *_monster; }
    ZoomLevel& Zoom() { return *_zoom; }

private:
    engine::test::Harness _harness;
    ObstacleMould* _monster = nullptr;
    ZoomLevel* _zoom = nullptr;
};

// Every layer full, so each squash copies two marks down and shows a new one.
void AddMark(benchmark::State& state) {
    MarkedBall ball;
    SquashMarkController& marks = MarkedBall::Marks();
    const engine::Quaternion rotation = Tumbix::Instance()->GetTransform().Rotation();
    for (int i = 0; i < marks.MaxMarks(); ++i) {
        marks.AddMark(rotation, ball.Monster());
    }
    for (auto _ : state) {
        marks.AddMark(rotation, ball.Monster());
    }
    benchmark::DoNotOptimize(marks.SquashMarks().front().Get());
}
BENCHMARK(AddMark);

// The newest of three marks off; the squash that puts it back is not timed.
void LoseTopLayer(benchmark::State& state) {
    MarkedBall ball;
    SquashMarkController& marks = MarkedBall::Marks();
    const engine::Quaternion rotation = Tumbix::Instance()->GetTransform().Rotation();
    for (int i = 0; i < marks.MaxMarks(); ++i) {
        marks.AddMark(rotation, ball.Monster());
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(marks.LoseTopLayer());
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        marks.AddMark(rotation, ball.Monster());
    }
}
// Timed by hand: pausing the timer for each refill would cost more than the call.
BENCHMARK(LoseTopLayer)->UseManualTime();

// A frame that changes no level, as nearly every frame of a run is.
void ZoomLevelFrame(benchmark::State& state) {
    MarkedBall ball;
    ZoomLevel& zoom = ball.Zoom();
    for (auto _ : state) {
        zoom.OnFrame();
    }
    benchmark::DoNotOptimize(zoom.CurrentZoomLevel());
}
BENCHMARK(ZoomLevelFrame);

} // namespace
