#pragma once

#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "content/HillTypes.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/test/Harness.h"

#include <functional>
#include <string>

namespace squelbo::test {

// A hill with two levels, one pack and a few slots of each kind.
inline void SmallHill(HillDefinition& hill, int id) {
    hill._ID = id;
    hill._Name = "HILL_Title_" + std::to_string(id);
    hill._UpgradeLevels = {{100, 0, "Small"}, {150, 25, "Big"}};
    hill._CreatureSlots = {{"Small", 0}, {"Small", 1}, {"Big", 2}};
    hill._RascalSlots = {{"LittleChap", 0}};
    hill._TrapSlots = {"Spikes"};
    hill._NativeSlots = {"Tree", "Rock"};
    hill._PowerPlayPacks = {{25, 3}, {400, 10}};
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
        made->_ShowHorizonDistance = 40;
        made->_FinalMomentsDistance = 25;
        made->_GougeCapDistance = 10;
        made->_GougeBoostZoneDistance = 60;
    });
    return made;
}

} // namespace squelbo::test
