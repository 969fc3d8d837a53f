#pragma once

#include "content/Quest.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace squelbo {

// One hill's ordered quest list and its skip-cost curve.
class HillQuests final : public engine::Component {
public:
    // None (after logging) outside the list.
    Quest* GetQuest(int questIndex) const;
    int QuestCount() const { return static_cast<int>(_Quests.size()); }
    float SkipCost(int questNumber) const;

    int _HillID = 0;
    float _MinSkipCost = 0;
    float _SkipCostIncrament = 0;
    float _MaxSkipCost = 0;
    std::vector<engine::Ref<Quest>> _Quests;
};

} // namespace squelbo
