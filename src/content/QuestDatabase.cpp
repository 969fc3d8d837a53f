/*
 * Gathers the HillQuests components under its own object on creation and finds a hill's list among
 * them by id. The public queries go through ListForHill, which logs a miss, and then answer with
 * no quest, a count of zero or the largest float.
 */
#include "content/QuestDatabase.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Format.h"

#include <limits>

namespace squelbo {

void QuestDatabase::OnCreate() {
    _instance.Register(*this);
    // Starting from an empty vector keeps a repeated OnCreate from listing the same quests twice.
    _allHillQuests.clear();
    for (HillQuests* list : GetObject().GetComponentsInChildren<HillQuests>(false)) {
        _allHillQuests.emplace_back(list);
    }
}

void QuestDatabase::OnDestroy() { _instance.Clear(*this); }

const HillQuests* QuestDatabase::FindList(int hillID) const {
    for (const auto& list : _allHillQuests) {
        // A reference may be empty, so it is tested before its id is read. The first list with the
        // id wins.
        if (list && list->HillID == hillID) {
            return list.Get();
        }
    }
    return nullptr;
}

const HillQuests* QuestDatabase::ListForHill(int hillID) const {
    const HillQuests* list = FindList(hillID);
    if (list == nullptr) {
        engine::LogError(engine::Format("No Quests for hill {0}", hillID));
    }
    return list;
}

Quest* QuestDatabase::GetQuest(int hillID, int questIndex) const {
    const HillQuests* list = ListForHill(hillID);
    return list == nullptr ? nullptr : list->GetQuest(questIndex);
}

int QuestDatabase::QuestCount(int hillID) const {
    const HillQuests* list = ListForHill(hillID);
    return list == nullptr ? 0 : list->QuestCount();
}

float QuestDatabase::GetSkipCost(int hillID, int currentQuestIndex, int beastDefeatedCount) const {
    const HillQuests* list = ListForHill(hillID);
    if (list == nullptr) {
        return std::numeric_limits<float>::max();
    }
    // Each earlier pass counts as the whole list. With 10 quests, index 3 after 2 passes is priced
    // as quest 3 + 10 * 2 = 23.
    return list->SkipCost(currentQuestIndex + list->QuestCount() * beastDefeatedCount);
}

} // namespace squelbo
