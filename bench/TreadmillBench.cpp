#include "MonsterHill.h"

#include "data/SaveData.h"
#include "hill/HillCollapser.h"
#include "hill/HillSectionManager.h"
#include "run/InGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <benchmark/benchmark.h>

namespace {

using squelbo::HillSectionManager;

// Hill 1's shipped treadmill, built, reset and running, with an avalanche whose front the
// benchmark sets: far behind for a frame that moves nothing, far ahead in Monster Love (which
// has no end section to stop at) for a frame that moves a row with its edges and end section.
class Treadmill {
public:
    explicit Treadmill(squelbo::GameModeType mode) : _harness(squelbo::ShippedGameConfig()) {
        squelbo::bench::BuildHillOneRun(_harness);
        squelbo::SaveData::Instance()->GameMode.Current = mode;
        _harness.Build("Avalanche", [this](engine::Object& root) { _avalanche = root.AddComponent<squelbo::HillCollapser>().Get(); });
        const auto source = engine::ContentStore::Instance().Load<engine::Template>("Hills/Treadmill/Treadmill1");
        _manager = engine::World::Current().Clone(*source->Root())->GetComponent<HillSectionManager>();
        while (!_manager->Initialised()) {
            _manager->Initialise();
        }
        squelbo::InGameController::Instance()->SetState(squelbo::InGameController::State::ResettingForRun);
        _manager->ResetForRun();
        _manager->Run();
        _harness.RunFrames(1);
        _log.Clear();
    }

    HillSectionManager& Manager() { return *_manager; }
    void SetFront(float z) { _avalanche->PointOfCollapse = z; }

private:
    engine::test::LogCapture _log;
    engine::test::Harness _harness;
    squelbo::HillCollapser* _avalanche = nullptr;
    HillSectionManager* _manager = nullptr;
};

void TreadmillFrame(benchmark::State& state) {
    Treadmill treadmill(squelbo::GameModeType::Quest);
    treadmill.SetFront(-1000);
    HillSectionManager& manager = treadmill.Manager();
    for (auto _ : state) {
        manager.OnFrame();
        benchmark::DoNotOptimize(manager.BottomRow());
    }
}
BENCHMARK(TreadmillFrame);

void TreadmillFrameWithAMove(benchmark::State& state) {
    Treadmill treadmill(squelbo::GameModeType::MonsterLove);
    treadmill.SetFront(1e30f);
    HillSectionManager& manager = treadmill.Manager();
    int moves = 0;
    for (auto _ : state) {
        const int before = manager.BottomRow();
        manager.OnFrame();
        moves += manager.BottomRow() != before ? 1 : 0;
    }
    if (moves != static_cast<int>(state.iterations())) {
        state.SkipWithError("a frame moved no row");
    }
}
BENCHMARK(TreadmillFrameWithAMove);

} // namespace
