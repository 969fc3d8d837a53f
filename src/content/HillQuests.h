/*
 * Declares the component that ties a list of quests to a hill's number and holds the three values
 * that set the price of skipping one.
 */
#pragma once

#include "content/Quest.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace squelbo {

// One hill's ordered quest list and its skip-cost curve.
class HillQuests final : public engine::Component {
public:
    // None (after logging) outside the list.
    Quest* GetQuest(int questIndex) const;
    // Signed, so GetQuest can compare it with an index that may be negative.
    int QuestCount() const { return static_cast<int>(Quests.size()); }
    float SkipCost(int questNumber) const;

    int HillID = 0;
    float MinSkipCost = 0;
    float SkipCostIncrament = 0;
    // Applied before the halving outside the F2P economy, so the highest price there is half of
    // this, rounded down.
    float MaxSkipCost = 0;
    std::vector<engine::Ref<Quest>> Quests;

    template <engine::FieldListOf<HillQuests> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, HillID);
        ENGINE_FIELD(fields, MinSkipCost);
        ENGINE_FIELD(fields, SkipCostIncrament);
        ENGINE_FIELD(fields, MaxSkipCost);
        ENGINE_FIELD(fields, Quests);
    }
};

} // namespace squelbo
