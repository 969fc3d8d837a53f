#pragma once

#include "data/HillData.h"

#include "engine/text/Version.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace squelbo {

// One saved record per hill, in the order of the hill database.
class HillCollection {
public:
    // A fresh record per hill definition; none without a hill database.
    void CreateHillData();

    // None when no record has the id.
    HillData* GetHillByID(int id);
    const HillData* GetHillByID(int id) const;

    void RunCompleteForHill(int hillID, float time, float metres);
    void RunCompleteForHill_MonsterLove(int hillID, float distance);
    void UpgradeHill(int hillID, int level);
    // True for no records.
    bool AllDefeated() const;
    bool AnyMonsterLoveUnlocked() const;

    nlohmann::json GetHash() const;
    void Decode(const nlohmann::json* section, const engine::Version& fileVersion, bool adding);

    std::vector<HillData> Hills;
};

} // namespace squelbo
