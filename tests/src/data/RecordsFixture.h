/*
 * Gives the record tests a small world to run in: content templates, the databases that read them,
 * a current hill and a started save. A test first calls AddMoulds and AddHill, which only register
 * templates, and then Start, which builds the databases and the save and runs one frame. The
 * static helpers reach through the save's global instance, so they can be used only after Start.
 */
#pragma once

#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "content/HillQuests.h"
#include "content/ObstacleDatabase.h"
#include "content/PowerupDatabase.h"
#include "content/PrizeDatabase.h"
#include "content/QuestDatabase.h"
#include "content/QuestKinds.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"

#include "engine/content/ContentStore.h"
#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace squelbo::test {

struct MouldEntry {
    std::string Name;
    ObstacleType Type = ObstacleType::Creature;
    bool Purchasable = true;
    // Full prices, one per colour; they are halved outside the free-to-play economy.
    std::vector<float> Costs;
    // One state per hill, in hill order. Empty braces give each hill the zero value of LockState.
    std::array<LockState, ObstacleDefinition::NumHills> Initial{};
};

// The content the progress records read, made small: moulds, hills, power-up packs, quests and
// prizes, then a started save over them.
class RecordsFixture : public ::testing::Test {
protected:
    using enum LockState;

    // Types are registered here because this runs while the harness member is being constructed,
    // ahead of any content a test adds.
    static engine::EngineConfig Config() {
        engine::TypeList::RegisterAll();
        return engine::test::Harness::TestConfig();
    }

    // Two creatures bought in the shop, a native and a trap that are not.
    static std::vector<MouldEntry> StandardMoulds() {
        return {
            {"Small", ObstacleType::Creature, true, {10, 30}, {Unlocked, Locked, Locked, Locked, Locked}},
            {"Big", ObstacleType::Creature, true, {20}, {}},
            {"Tree", ObstacleType::Native, false, {}, {Purchased, Purchased, Purchased, Purchased, Purchased}},
            {"Spikes", ObstacleType::Trap, false, {}, {}},
        };
    }

    // Levels cost 0, 10 and 20 clay; level 1 unlocks Small, level 2 Big. One pack: 3 plays for 5 clay.
    static void StandardHill(HillDefinition& hill, int id, LockState initial) {
        hill.ID = id;
        hill.Name = "Hill" + std::to_string(id);
        hill.InitialState = initial;
        // Clay prices are full ones and are halved in these tests, so 20 and 40 are charged as 10
        // and 20. The pack below is likewise written as 10 and sold for 5.
        hill.UpgradeLevels = {{100, 0, ""}, {150, 20, "Small"}, {200, 40, "Big"}};
        hill.CreatureSlots = {{"Small", 0}, {"Big", 0}};
        hill.NativeSlots = {"Tree"};
        hill.TrapSlots = {"Spikes"};
        hill.PowerPlayPacks = {{10, 3}};
    }

    void AddMoulds(const std::vector<MouldEntry>& moulds) {
        for (const MouldEntry& mould : moulds) {
            // The running number gives each mould a path of its own, also across several calls in
            // one test.
            const std::string path = std::string(ObstacleDatabase::ContentPath) + "/" + std::to_string(_moulds++);
            // The entry is captured by value, since the template is run later, when the caller's
            // list may be gone.
            engine::ContentStore::Instance().AddTemplate(path, [mould](engine::Object& root) {
                root.SetName(mould.Name);
                auto definition = root.AddComponent<ObstacleDefinition>();
                definition->Type = mould.Type;
                definition->CanBePurchased = mould.Purchasable;
                definition->ColourCosts = mould.Costs;
                // One colour per cost, except that a native gets none whatever its costs say.
                definition->Colours.resize(mould.Type == ObstacleType::Native ? 0 : mould.Costs.size());
                definition->InitialState = mould.Initial;
            });
        }
    }

    // Hills load in name order, so ids given in order keep that order.
    void AddHill(int id, LockState initial, const std::function<void(HillDefinition&)>& adjust = {}) {
        const std::string path = std::string(HillDatabase::Folder) + "/Hill" + std::to_string(id);
        engine::ContentStore::Instance().AddTemplate(path, [id, initial, adjust](engine::Object& root) {
            auto hill = root.AddComponent<HillDefinition>();
            StandardHill(*hill, id, initial);
            // Runs after the standard values are set, so a test needs to change only what it cares
            // about.
            if (adjust) {
                adjust(*hill);
            }
        });
    }

    // Builds the databases over what was added, the current hill and a started save.
    SaveData& Start(std::vector<HillPrizeDefintions> prizes = {}, int questsPerHill = 2) {
        harness.Build("Obstacles", [](engine::Object& root) { root.AddComponent<ObstacleDatabase>(); });
        harness.Build("Hills", [](engine::Object& root) { root.AddComponent<HillDatabase>(); });
        harness.Build("Powerups", [](engine::Object& root) { root.AddComponent<PowerupDatabase>(); });
        harness.Build("Quests", [questsPerHill](engine::Object& root) {
            // Quests are made for the full number of hills in a save, whether or not a test added
            // those hills.
            for (int id = 1; id <= SaveData::HillCount; ++id) {
                engine::Object* hill = engine::World::Current().CreateInert("Hill" + std::to_string(id), &root);
                auto list = hill->AddComponent<HillQuests>();
                list->HillID = id;
                for (int quest = 0; quest < questsPerHill; ++quest) {
                    list->Quests.emplace_back(hill->AddComponent<QuestAvoid>());
                }
            }
            // Added last, when the child hills and their quest lists are already complete.
            root.AddComponent<QuestDatabase>();
        });
        harness.Build("Prizes", [&prizes](engine::Object& root) {
            // Moves the list out of the parameter, so this builder can fill only one database.
            root.AddComponent<PrizeDatabase>()->HillPrizesList = std::move(prizes);
        });
        harness.Build("CurrentHill", [this](engine::Object& root) { current = root.AddComponent<CurrentHill>().Get(); });
        harness.Build("Save", [](engine::Object& root) { root.AddComponent<SaveData>(); });
        // The save finishes loading within this one frame, which the check below relies on.
        harness.RunFrames(1);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(Save().Loaded);
        return Save();
    }

    static SaveData& Save() { return *SaveData::Instance(); }
    static ClayCollection& Clay() { return Save().ClayCollected; }
    // This helper and Cast dereference the result of the lookup, so ask only for hills and casts
    // the save holds.
    static HillData& Hill(int id) { return *Save().Hills.GetHillByID(id); }
    static CastData& Cast(const std::string& mould, int colour) { return *Save().Casts.GetCast({mould, colour}); }
    // Writes the amount directly instead of going through the collection's own adding, so it can
    // also lower it.
    static void SetClay(float amount) { Clay().AllClayColours.at(0).Amount = amount; }

    // Declared before the harness, so it is already capturing while the harness is built and still
    // is while the harness is torn down.
    engine::test::LogCapture log;
    engine::test::Harness harness{Config()};
    // Not owned; null until Start has built the current hill.
    CurrentHill* current = nullptr;

private:
    int _moulds = 0;
};

} // namespace squelbo::test
