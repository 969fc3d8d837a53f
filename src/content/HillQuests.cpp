/*
 * Looks up a hill's quests by position and prices the skipping of one, with a cost that rises in
 * equal steps up to a ceiling.
 */
#include "content/HillQuests.h"

#include "foundation/BuildDetails.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <cmath>

namespace squelbo {

Quest* HillQuests::GetQuest(int questIndex) const {
    if (questIndex < 0 || questIndex >= QuestCount()) {
        engine::LogError(engine::Format("No Quest number {0} for hill {1}", questIndex, HillID));
        return nullptr;
    }
    return Quests[questIndex].Get();
}

float HillQuests::SkipCost(int questNumber) const {
    // With a minimum of 100, a step of 50 and a maximum of 220, quest 1 costs 150 and quest 3
    // costs 220, not 250; halved, that is 75 and 110.
    const float cost = std::min(MinSkipCost + SkipCostIncrament * static_cast<float>(questNumber), MaxSkipCost);
    const BuildDetails* build = BuildDetails::Instance();
    if (build != nullptr && build->F2PEconomy) {
        return cost;
    }
    return std::floor(cost * 0.5f);
}

} // namespace squelbo
