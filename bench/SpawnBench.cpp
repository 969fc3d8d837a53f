#include "src/ShippedGame.h"

#include "ball/Tumbix.h"
#include "hill/ObstacleSpawnAreaRandom.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleSpawner.h"
#include "run/GameModeController.h"
#include "run/GameModeStateQuest.h"
#include "run/InGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace squelbo;

// Hill 1 at a new save with pools of 6 for each of its creature moulds, and the creature row
// the hill's Quest areas lay: a 10 m band in 3 sections, one spawner of the level 0-1 moulds.
// Each iteration lays one row of 3 (cast pick, pool pick, colour, spawn, registration); the
// row is unspawned outside the timing.
void SpawnRowOfThree(benchmark::State& state) {
    engine::test::Harness harness(ShippedGameConfig());
    harness.LoadScene("Global");
    harness.Build("Run", [](engine::Object& root) {
        root.AddComponent<InGameController>();
        root.AddComponent<GameModeController>();
        root.AddComponent<GameModeStateQuest>();
        root.AddComponent<Tumbix>();
    });
    // Pooled clones go under the parent of the pools' object, as in a hill scene.
    engine::Ref<engine::Object> hill = engine::World::Current().Create("Hill1");
    engine::Ref<engine::Object> pools = engine::World::Current().Create("Obstacles", hill.Get());
    HillObstacles* obstacles = pools->AddComponent<HillObstacles>().Get();
    for (const char level : std::string("ABCDE")) {
        const std::string mould = std::string("Creature1") + level;
        auto made = engine::ContentStore::Instance().Load<engine::Template>("Obstacles/Moulds/" + mould);
        obstacles->ObstacleTemplates.push_back(made);
        obstacles->ObstaclePoolInfos.push_back({made, 6});
    }
    ObstacleSpawnAreaRandom* area = nullptr;
    harness.Build("Creatures", [&area](engine::Object& root) {
        area = root.AddComponent<ObstacleSpawnAreaRandom>().Get();
        area->LeftEdge = -5;
        area->RightEdge = 5;
        area->NumberOfSections = 3;
        area->Length = 6;
        area->StartDistance = 0;
        area->EndDistance = 10000;
        engine::Ref<engine::Object> spawnerObject = engine::World::Current().Create("Spawner", &root);
        engine::Ref<ObstacleSpawner> spawner = spawnerObject->AddComponent<ObstacleSpawner>();
        spawner->Criteria.Type = ObstacleType::Creature;
        spawner->Criteria.SlotIndex = 0;
        spawner->Criteria.RandomSlotRange = 6;
        spawner->Positions = {engine::Vector3{}};
        area->Spawners.push_back(spawner);
    });
    harness.RunFrames(1);
    for (int call = 0; call < 100 && !obstacles->Initialised(); ++call) {
        obstacles->Initialise();
    }
    obstacles->ResetForRun();
    area->Initialise();
    area->ResetForRun();
    if (obstacles->Spawned().size() != 3) {
        state.SkipWithError("the row did not spawn 3 monsters (no pools?)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        obstacles->UnspawnAllObstacles();
        state.ResumeTiming();
        area->ResetForRun();
        benchmark::DoNotOptimize(obstacles->Spawned().data());
    }
    if (obstacles->Spawned().size() != 3) {
        state.SkipWithError("a row did not spawn 3 monsters");
    }
}
BENCHMARK(SpawnRowOfThree);

} // namespace
