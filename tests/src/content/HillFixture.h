#pragma once

#include "content/HillDatabase.h"
#include "content/HillDefinition.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/test/Harness.h"

#include <functional>
#include <string>

namespace squelbo::test {

// A hill with two levels, one pack and a few slots of each kind.
inline void SmallHill(HillDefinition& hill, int id) {
    hill.ID = id;
    hill.Name = "HILL_Title_" + std::to_string(id);
    hill.UpgradeLevels = {{100, 0, "Small"}, {150, 25, "Big"}};
    hill.CreatureSlots = {{"Small", 0}, {"Small", 1}, {"Big", 2}};
    hill.RascalSlots = {{"LittleChap", 0}};
    hill.TrapSlots = {"Spikes"};
    hill.NativeSlots = {"Tree", "Rock"};
    hill.PowerPlayPacks = {{25, 3}, {400, 10}};
}

// Adds a hill template under the hills folder; names sort as load order.
inline void AddHillTemplate(const std::string& name, const std::function<void(HillDefinition&)>& fill) {
    engine::ContentStore::Instance().AddTemplate(std::string(HillDatabase::Folder) + "/" + name,
                                                 [fill](engine::Object& root) { fill(*root.AddComponent<HillDefinition>()); });
}

inline HillDatabase* MakeHillDatabase(engine::test::Harness& harness) {
    HillDatabase* made = nullptr;
    harness.Build("HillDatabase", [&](engine::Object& root) {
        made = root.AddComponent<HillDatabase>().Get();
        made->ShowHorizonDistance = 40;
        made->FinalMomentsDistance = 25;
        made->GougeCapDistance = 10;
        made->GougeBoostZoneDistance = 60;
    });
    return made;
}

} // namespace squelbo::test
