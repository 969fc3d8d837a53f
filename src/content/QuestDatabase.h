#pragma once

#include "content/HillQuests.h"

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <vector>

namespace squelbo {

// Every hill's quest list, gathered from the database's own hierarchy.
class QuestDatabase final : public engine::Component {
public:
    static QuestDatabase* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    Quest* GetQuest(int hillID, int questIndex) const;
    int QuestCount(int hillID) const;
    // The cost keeps rising over later passes: quest number = index + list length × passes.
    // Unaffordable (the largest float) for a hill without a list.
    float GetSkipCost(int hillID, int currentQuestIndex, int beastDefeatedCount) const;
    // None (after logging) for a hill without a list.
    const HillQuests* ListForHill(int hillID) const;

private:
    const HillQuests* FindList(int hillID) const;

    std::vector<engine::Ref<HillQuests>> _allHillQuests;

    static inline engine::InstanceSlot<QuestDatabase> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one instance of QuestDatabase"}};
};

} // namespace squelbo
