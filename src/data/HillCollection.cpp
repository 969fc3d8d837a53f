/*
 * Keeps one record per defined hill and applies run results, upgrades and saved data to it by id.
 * CreateHillData has to run before Decode, which fills existing records and never adds one.
 * Results and upgrades for an id without a record are ignored.
 */
#include "data/HillCollection.h"

#include "content/HillDatabase.h"
#include "foundation/StoredValues.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace squelbo {
namespace {

// Shared by the const and non-const lookups.
template <class Records>
auto FindByID(Records& hills, int id) -> decltype(&hills.front()) {
    const auto found = std::find_if(hills.begin(), hills.end(), [id](const HillData& hill) { return hill.ID == id; });
    // Points into the vector itself, so the result goes stale once Hills is rebuilt or grows.
    return found != hills.end() ? &*found : nullptr;
}

} // namespace

void HillCollection::CreateHillData() {
    Hills.clear();
    const HillDatabase* database = HillDatabase::Instance();
    if (database == nullptr) {
        return;
    }
    for (const auto& definition : database->Definitions) {
        if (definition) {
            Hills.emplace_back(definition->ID, definition->InitialState);
        }
    }
}

HillData* HillCollection::GetHillByID(int id) { return FindByID(Hills, id); }

const HillData* HillCollection::GetHillByID(int id) const { return FindByID(Hills, id); }

void HillCollection::RunCompleteForHill(int hillID, float time, float metres) {
    HillData* hill = GetHillByID(hillID);
    if (hill == nullptr) {
        return;
    }
    // A best time of 0 or less counts as none yet, so the next finished run sets it. After that
    // only a shorter time does: with 62.5 stored, 60 replaces it and 70 does not.
    if (hill->BestTime <= 0 || time < hill->BestTime) {
        hill->BestTime = time;
        engine::LogInfo(engine::Format("new best time {0}", time));
    }
    // Judged apart from the time, so a slow run can still raise the best score.
    hill->BestScore = std::max(hill->BestScore, metres);
}

void HillCollection::RunCompleteForHill_MonsterLove(int hillID, float distance) {
    if (HillData* hill = GetHillByID(hillID)) {
        hill->BestScoreMonsterLove = std::max(hill->BestScoreMonsterLove, distance);
    }
}

void HillCollection::UpgradeHill(int hillID, int level) {
    HillData* hill = GetHillByID(hillID);
    if (hill == nullptr) {
        return;
    }
    // A level other than the next one is logged but still stored: from level 2, 3 passes quietly
    // and 5 is stored with an error.
    if (level != hill->UpgradeLevel + 1) {
        engine::LogError(engine::Format("Upgrading hill from {0} to {1} is wrongness", hill->UpgradeLevel, level));
    }
    hill->UpgradeLevel = level;
}

bool HillCollection::AllDefeated() const {
    return std::all_of(Hills.begin(), Hills.end(), [](const HillData& hill) { return hill.BeastDefeatedCount > 0; });
}

bool HillCollection::AnyMonsterLoveUnlocked() const {
    return std::any_of(Hills.begin(), Hills.end(), [](const HillData& hill) { return hill.MonsterLoveUnlocked(); });
}

nlohmann::json HillCollection::GetHash() const {
    nlohmann::json section = nlohmann::json::object();
    for (const HillData& hill : Hills) {
        section[std::to_string(hill.ID)] = hill.GetHash();
    }
    return section;
}

void HillCollection::Decode(const nlohmann::json* section, const engine::Version& fileVersion, bool adding) {
    if (section == nullptr || !section->is_object()) {
        return;
    }
    for (const auto& [key, value] : section->items()) {
        const std::optional<int> id = StoredValues::WholeNumber(key);
        HillData* hill = id ? GetHillByID(*id) : nullptr;
        // A key that is not a number, an unknown hill and a value that is not an object each skip
        // just that entry, so the remaining hills still load.
        if (hill == nullptr || !value.is_object()) {
            engine::LogWarning(engine::Format("Ignoring saved hill {0}: no such hill, or not a record", key));
            continue;
        }
        hill->Decode(value, fileVersion, adding);
    }
}

} // namespace squelbo
