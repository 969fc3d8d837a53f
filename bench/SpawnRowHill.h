#pragma once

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
#include "engine/test/LogCapture.h"

#include <string>

namespace squelbo::bench {

// Hill 1 at a new save with pools from the shipped mould templates (6 instances each), the
// Quest rules, and the creature row the hill's Quest areas lay: a 10 m band in 3 sections, one
// spawner of the hill's creature moulds (only Creature1A is bought, in 3 colours).
class SpawnRowHill {
public:
    static constexpr int PoolSize = 6;

    SpawnRowHill() : _harness(ShippedGameConfig()) {
        _harness.LoadScene("Global");
        _harness.Build("Run", [](engine::Object& root) {
            root.AddComponent<InGameController>();
            root.AddComponent<GameModeController>();
            root.AddComponent<GameModeStateQuest>();
            root.AddComponent<Tumbix>();
        });
        MakePools();
        MakeArea();
        _harness.RunFrames(1);
        GameModeController::Instance()->ResetForRun();
        while (!_pools->Initialised()) {
            _pools->Initialise();
        }
        _pools->ResetForRun();
        _area->Initialise();
        _log.Clear();
    }

    // One row of 3: a cast per section, an instance from its pool, its colour, spawn and
    // registration.
    void LayRow() { _area->ResetForRun(); }
    void Clear() { _pools->UnspawnAllObstacles(); }
    HillObstacles& Pools() { return *_pools; }
    bool RowLaid() const { return _pools->Spawned().size() == 3; }

private:
    void MakePools() {
        // Pooled clones go under the parent of the pools' object, as in a hill scene.
        engine::Ref<engine::Object> hill = engine::World::Current().Create("Hill1");
        engine::Ref<engine::Object> pools = engine::World::Current().Create("Obstacles", hill.Get());
        _pools = pools->AddComponent<HillObstacles>().Get();
        for (const char* mould : {"Creature1A", "Creature1B", "Creature1C", "Creature1D", "Creature1E", "LittleChap",
                                  "LoveBug", "Rascal1", "Trap1", "Native1", "PowerPlay"}) {
            auto made = engine::ContentStore::Instance().Load<engine::Template>(std::string("Obstacles/Moulds/") + mould);
            _pools->ObstacleTemplates.push_back(made);
            _pools->ObstaclePoolInfos.push_back({made, PoolSize});
        }
    }

    void MakeArea() {
        _harness.Build("Creatures", [this](engine::Object& root) {
            _area = root.AddComponent<ObstacleSpawnAreaRandom>().Get();
            _area->LeftEdge = -5;
            _area->RightEdge = 5;
            _area->NumberOfSections = 3;
            _area->Length = 6;
            _area->StartDistance = 0;
            _area->EndDistance = 10000;
            engine::Ref<engine::Object> spawnerObject = engine::World::Current().Create("Spawner", &root);
            engine::Ref<ObstacleSpawner> spawner = spawnerObject->AddComponent<ObstacleSpawner>();
            spawner->Criteria.Type = ObstacleType::Creature;
            spawner->Criteria.SlotIndex = 0;
            spawner->Criteria.RandomSlotRange = 15;
            spawner->Positions = {engine::Vector3{}};
            _area->Spawners.push_back(spawner);
        });
    }

    engine::test::LogCapture _log;
    engine::test::Harness _harness;
    HillObstacles* _pools = nullptr;
    ObstacleSpawnAreaRandom* _area = nullptr;
};

} // namespace squelbo::bench
