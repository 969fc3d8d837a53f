/*
 * Builds a populated hill 1 for the monster benchmarks. BuildHillOneRun makes the objects a run
 * depends on, then MonsterHill registers small templates in the content store, fills a pool from
 * them and spawns a grid of creatures. The order matters: the pool setup edits the hill database
 * that the run has made, and the grid draws on the finished pool. Callers test Ready before
 * trusting a timing, then work on the monsters directly or run whole frames.
 */
#pragma once

#include "src/ShippedGame.h"
#include "src/content/HillFixture.h"

#include "ball/Tumbix.h"
#include "content/ObstacleDatabase.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "hill/CurrentHill.h"
#include "input/SquelboInput.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleVisuals.h"
#include "run/CurrentRunStats.h"
#include "run/GameModeController.h"
#include "run/GameModeStateQuest.h"
#include "run/InGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <vector>

namespace squelbo::bench {

// Hill 1's run without its scenes: the build, the hill and obstacle databases, the save, the
// current hill, the run and its Quest rules, and the shipped ball, started and reset for a run.
inline void BuildHillOneRun(engine::test::Harness& harness) {
    harness.Build("Build", [](engine::Object& root) {
        root.AddComponent<BuildDetails>();
        root.AddComponent<SquelboInput>();
    });
    test::MakeHillDatabase(harness);
    harness.Build("SaveData", [](engine::Object& root) { root.AddComponent<SaveData>(); });
    harness.Build("CurrentHill", [](engine::Object& root) { root.AddComponent<CurrentHill>(); });
    harness.Build("Run", [](engine::Object& root) {
        root.AddComponent<InGameController>();
        root.AddComponent<CurrentRunStats>();
    });
    harness.Build("GameMode", [](engine::Object& root) {
        root.AddComponent<GameModeController>();
        root.AddComponent<GameModeStateQuest>();
    });
    harness.Build("ObstacleDatabase", [](engine::Object& root) { root.AddComponent<ObstacleDatabase>(); });
    engine::World::Current().Clone(*engine::ContentStore::Instance().Load<engine::Template>("Ball/Tumbix")->Root());
    // The new components get a frame before the reset, which reaches the game mode through its
    // instance and so needs the GameMode object built above.
    harness.RunFrames(1);
    GameModeController::Instance()->ResetForRun();
}

// Hill 1 with the shipped ball standing at the top, the Quest rules, and Count spawned, seen and
// Active creatures in a grid ahead of it, none touching it, with the shipped creature's
// flip-book. Plain looks are a bare model; full looks add the exclamation mark's meshes.
class MonsterHill {
public:
    static constexpr int Count = 64;
    enum class Looks { Plain, Full };

    explicit MonsterHill(Looks looks = Looks::Plain) : _looks(looks), _harness(ShippedGameConfig()) {
        BuildHillOneRun(_harness);
        MakePools();
        SpawnGrid();
        // One frame after spawning lets the monsters settle into the state that Ready tests; the
        // log is then emptied of what the setup wrote.
        _harness.RunFrames(1);
        _log.Clear();
    }

    HillObstacles& Hill() { return *_hill; }
    // Whole engine frames: every monster's frame, fixed steps, looks and markers.
    void RunFrames(int count) { _harness.RunFrames(count); }
    // In spawn order, and not updated when a monster leaves the registry, unlike Spawned.
    const std::vector<ObstacleMould*>& Monsters() const { return _monsters; }
    // Both tests are needed: a listed monster may have stopped being Active, and the registry may
    // hold more or fewer than Count.
    bool Ready() const {
        for (const ObstacleMould* mould : _monsters) {
            if (!mould->IsActive()) {
                return false;
            }
        }
        return static_cast<int>(_hill->Spawned().size()) == Count;
    }

private:
    // Works from the inside out, because each template refers to the one before: the model goes
    // into the visuals, and the visuals into the moulds. Each is added under a name and loaded
    // back before the next builder captures it.
    void MakePools() {
        engine::ContentStore& store = engine::ContentStore::Instance();
        const bool full = _looks == Looks::Full;
        // The flag is captured by value, so the builder does not depend on this call's locals or
        // on the fixture.
        store.AddTemplate("MonsterBench/Model", [full](engine::Object& root) {
            const auto quad = [](const char* name, engine::Object* parent) {
                engine::Object* mesh = engine::World::Current().CreateInert(name, parent);
                mesh->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshPrimitives::Get("quad"));
                mesh->AddComponent<engine::MeshRenderer>();
                return mesh;
            };
            engine::Object* character = engine::World::Current().CreateInert("Character", &root);
            quad("CharacterModel", character);
            if (full) {
                quad("Squashable", character)->GetTransform().SetLocalPosition({0, 1.2f, 0});
                quad("SquashableShad", &root);
            }
            quad("CharacterShadow", &root);
        });
        const auto model = store.Load<engine::Template>("MonsterBench/Model");
        const auto flipBook = store.Load<engine::Template>("Obstacles/Animations/CreatureA");
        store.AddTemplate("MonsterBench/Visuals", [model, flipBook](engine::Object& root) {
            ObstacleVisuals& visuals = *root.AddComponent<ObstacleVisuals>();
            visuals.Model = model;
            visuals.AnimatedSpriteTemplate = flipBook;
        });
        const auto visuals = store.Load<engine::Template>("MonsterBench/Visuals");
        std::vector<std::shared_ptr<engine::Template>> moulds;
        // Both moulds are offered to the hill as templates, but only the first gets a pool below.
        for (const char* name : {"Creature1A", "PowerPlay"}) {
            store.AddTemplate(std::string("MonsterBench/") + name, [name, visuals](engine::Object& root) {
                root.SetName(name);
                root.AddComponent<ObstacleMould>()->VisualsTemplate = visuals;
            });
            moulds.push_back(store.Load<engine::Template>(std::string("MonsterBench/") + name));
        }
        // Edited before the hill is initialised, leaving Creature1A as the only entry in these
        // four slot lists.
        HillDefinition& hill = *HillDatabase::Instance()->GetDefinitionFromID(1);
        hill.CreatureSlots = {{"Creature1A", 0}};
        hill.RascalSlots.clear();
        hill.TrapSlots.clear();
        hill.NativeSlots.clear();
        _harness.Build("Hill", [&](engine::Object& root) {
            _hill = engine::World::Current().CreateInert("Obstacles", &root)->AddComponent<HillObstacles>().Get();
            _hill->ObstacleTemplates = moulds;
            // SpawnGrid takes Count monsters without testing for null, so the pool must hold at
            // least that many.
            _hill->ObstaclePoolInfos = {{moulds[0], Count}};
        });
        // One call may not finish the work, so it is repeated until the hill reports that it is
        // done.
        while (!_hill->Initialised()) {
            _hill->Initialise();
        }
        _hill->ResetForRun();
    }

    void SpawnGrid() {
        for (int i = 0; i < Count; ++i) {
            ObstacleMould* mould = _hill->GetObstacleFromPool("Creature1A");
            mould->SetColour(i % 3);
            // Eight columns span x from -5 to 5, and eight rows lie 4 m apart from z = 10. Monster
            // 13 is in column 5 of row 1, at about x = 2.14, z = 14; the last, 63, stands at x =
            // 5, z = 38.
            mould->Spawn({-5.0f + static_cast<float>(i % 8) * (10.0f / 7.0f), 0, 10.0f + static_cast<float>(i / 8) * 4.0f});
            // Forced on so that being seen does not hang on where a camera looks.
            for (engine::Renderer* renderer : mould->GetObject().GetComponentsInChildren<engine::Renderer>(true)) {
                renderer->ForceVisible(true);
            }
            _monsters.push_back(mould);
        }
    }

    Looks _looks;
    // Declared ahead of the harness, so the capture exists before the engine starts and is
    // destroyed after it.
    engine::test::LogCapture _log;
    engine::test::Harness _harness;
    // Plain pointers to objects living in the harness's world, so neither this nor the list below
    // owns anything or may be used once the harness is gone.
    HillObstacles* _hill = nullptr;
    std::vector<ObstacleMould*> _monsters;
};

} // namespace squelbo::bench
