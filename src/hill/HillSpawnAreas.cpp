/*
 * Fills one list of spawn areas per game mode and re-arms the current mode's list at each run
 * reset. On an ordinary hill the areas come from the scene, below an active object that bears the
 * mode's name; on a debug hill they are built here from the definition's slots, and the lists
 * share them. DoInitialise fills the lists before it initialises any area, and ResetForRun works
 * from the stored lists and parents without searching again. The name search passes over inactive
 * objects, so it has to run before a reset switches a parent off.
 */
#include "hill/HillSpawnAreas.h"

#include "content/GameModeDatabase.h"
#include "content/HillDefinition.h"
#include "foundation/LegacyEngine.h"
#include "hill/CurrentHill.h"
#include "hill/ObstacleSpawnArea.h"
#include "hill/ObstacleSpawnAreaRandom.h"
#include "monsters/ObstacleSpawner.h"
#include "run/CurrentGameMode.h"

#include "engine/content/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"

namespace squelbo {
namespace {

// The first active object at or below `object` with that name, in hierarchy order.
engine::Object* FindActiveNamed(engine::Object& object, const std::string& name) {
    // An inactive object ends the search for its whole branch, since nothing below it is active in
    // the hierarchy either.
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Name() == name) {
        return &object;
    }
    for (engine::Object* child : object.Children()) {
        if (engine::Object* found = FindActiveNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

constexpr float GeneratedSpread = 20;
// Rows come at 0, 5, 10 and so on up to and including 500: 101 rows of 6 points, unless the
// horizon comes first.
constexpr float AutoSpawnRascalEnd = 500;
constexpr float AutoSpawnRascalLength = 5;
constexpr int RascalSections = 6;
constexpr int CreatureSections = 8;
constexpr int TrapSections = 4;
constexpr int NativeSections = 4;
constexpr float NativeStep = 4;
constexpr float CreatureStep = 6;
constexpr float TrapStep = 4;

} // namespace

// Returns false from the call that builds the lists and true from later ones, which leave them as
// they are.
bool HillSpawnAreas::DoInitialise() {
    if (_listsBuilt) {
        return true;
    }
    _listsBuilt = true;
    for (auto& list : _spawnAreaListsPerGameMode) {
        list.reserve(ListCapacity);
    }
    const CurrentHill* hill = CurrentHill::Instance();
    const HillDefinition* definition = hill != nullptr ? hill->Definition() : nullptr;
    if (definition != nullptr && definition->DebugMode()) {
        GenerateAreas(definition->AutoSpawnLots);
    } else {
        GatherModeAreas(GameModeType::Quest);
        GatherModeAreas(GameModeType::MonsterLove);
    }
    for (const auto& list : _spawnAreaListsPerGameMode) {
        for (const engine::Ref<ObstacleSpawnArea>& area : list) {
            if (area) {
                area->Initialise();
            }
        }
    }
    return false;
}

void HillSpawnAreas::GatherModeAreas(GameModeType mode) {
    const std::string& name = GameModeTypeNames::GetName(mode);
    engine::Object* parent = FindActiveNamed(GetObject(), name);
    // The mode's list stays empty and its parent null, which ResetForRun takes as nothing to show.
    if (parent == nullptr) {
        engine::LogError(engine::Format("HillSpawnAreas on {0} in scene \"{1}\" has no active object named \"{2}\"; "
                                        "nothing spawns in that mode",
                                        GetObject().Name(), GetObject().SceneName(), name));
        return;
    }
    const auto index = static_cast<std::size_t>(mode);
    _objectParentsPerGameMode[index] = parent->Self();
    for (ObstacleSpawnArea* area : parent->GetComponentsInChildren<ObstacleSpawnArea>()) {
        _spawnAreaListsPerGameMode[index].emplace_back(area);
    }
}

void HillSpawnAreas::ResetForRun() {
    const GameModeType current = CurrentGameMode::Type();
    for (std::size_t index = 0; index < NumModes; ++index) {
        engine::Object* parent = _objectParentsPerGameMode[index].Get();
        // The other modes' parents are hidden and their lists skipped. Debug hills have no
        // parents, so nothing is hidden there.
        if (static_cast<GameModeType>(index) != current) {
            if (parent != nullptr) {
                LegacyEngine::SetActiveRecursively(*parent, false);
            }
            continue;
        }
        // Shown first, because resetting an area may spawn from it at once.
        if (parent != nullptr) {
            LegacyEngine::SetActiveRecursively(*parent, true);
        }
        for (const engine::Ref<ObstacleSpawnArea>& area : _spawnAreaListsPerGameMode[index]) {
            if (area) {
                area->ResetForRun();
            }
        }
    }
}

void HillSpawnAreas::GenerateAreas(bool lots) {
    // Both pointers are followed unchecked: DoInitialise comes here only with a current hill that
    // has a definition.
    const CurrentHill& hill = *CurrentHill::Instance();
    const HillDefinition& definition = *hill.Definition();
    const int rascals = static_cast<int>(definition.RascalSlots.size());
    const int creatures = static_cast<int>(definition.CreatureSlots.size());
    const int traps = static_cast<int>(definition.TrapSlots.size());
    const int natives = static_cast<int>(definition.NativeSlots.size());
    if (lots) {
        const float length = hill.Length();
        // The length grows with the number of slots, so more slots do not mean more rows: 3 rascal
        // slots give each area rows 15 apart, on average one rascal row per 5.
        for (int slot = 0; slot < rascals; ++slot) {
            AddGeneratedArea(ObstacleType::Rascal, slot, 0, length, GeneratedSpread, static_cast<float>(rascals * 5),
                             RascalSections);
        }
        for (int slot = 0; slot < creatures; ++slot) {
            AddGeneratedArea(ObstacleType::Creature, slot, 0, length, GeneratedSpread,
                             static_cast<float>(creatures * 15), CreatureSections);
        }
        for (int slot = 0; slot < traps; ++slot) {
            AddGeneratedArea(ObstacleType::Trap, slot, 0, length, GeneratedSpread, static_cast<float>(traps * 15),
                             TrapSections);
        }
        for (int slot = 0; slot < natives; ++slot) {
            AddGeneratedArea(ObstacleType::Native, slot, 0, length, GeneratedSpread, static_cast<float>(natives * 30),
                             NativeSections);
        }
        return;
    }
    AddGeneratedArea(ObstacleType::Rascal, -1, 0, AutoSpawnRascalEnd, GeneratedSpread, AutoSpawnRascalLength,
                     RascalSections);
    // One row of each of the others, one after another down the top of the hill.
    float z = 0;
    // The distance carries over from one type to the next: 2 natives stand at 0 and 4, then 3
    // creatures at 8, 14 and 20, and the first trap at 26.
    auto addRowsOf = [&](ObstacleType type, int slots, float step) {
        for (int slot = 0; slot < slots; ++slot) {
            // Start equals end, and with length 0 the next trigger point lies 1 further on, past
            // the end, so the area makes one row per run. The spread of 0 leaves it no width.
            AddGeneratedArea(type, slot, z, z, 0, 0, 1);
            z += step;
        }
    };
    addRowsOf(ObstacleType::Native, natives, NativeStep);
    addRowsOf(ObstacleType::Creature, creatures, CreatureStep);
    addRowsOf(ObstacleType::Trap, traps, TrapStep);
}

void HillSpawnAreas::AddGeneratedArea(ObstacleType type, int slot, float start, float end, float spread, float length,
                                      int sections) {
    engine::World& world = engine::World::Current();
    engine::Ref<engine::Object> areaObject = world.Create(
        engine::Format("SpawnArea_{0}_slot{1}", engine::EnumNames<ObstacleType>::Name(type), slot), &GetObject());
    engine::Ref<ObstacleSpawnAreaRandom> area = areaObject->AddComponent<ObstacleSpawnAreaRandom>();
    area->StartDistance = start;
    area->EndDistance = end;
    area->Length = length;
    area->NumberOfSections = sections;
    // Spacing 0: the length decides.
    area->SetDistBetweenSpawns(0);
    // A spread of 20 runs from -10 to 10. The edges, length and sections must be in place before
    // FitBand, which works only once.
    area->LeftEdge = -spread / 2;
    area->RightEdge = spread / 2;

    engine::Ref<engine::Object> spawnerObject = world.Create("Spawner", areaObject.Get());
    engine::Ref<ObstacleSpawner> spawner = spawnerObject->AddComponent<ObstacleSpawner>();
    spawner->Criteria.Type = type;
    spawner->Criteria.SlotIndex = slot;
    spawner->Positions = {engine::Vector3{}};
    area->Spawners.push_back(spawner);

    // The first reset comes in the frame the lists are built, before the area would start.
    area->FitBand();
    // The lists share the one area, so whichever mode is current re-arms it.
    for (auto& list : _spawnAreaListsPerGameMode) {
        list.emplace_back(area.Get());
    }
}

} // namespace squelbo
