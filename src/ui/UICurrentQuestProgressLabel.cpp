/*
 * Writes the quest index and the hill's quest count as one text on enabling, with no work per
 * frame.
 */
#include "ui/UICurrentQuestProgressLabel.h"

#include "content/QuestDatabase.h"
#include "data/HillData.h"
#include "hill/CurrentHill.h"

#include "engine/text/Format.h"
#include "engine/widgets/WidgetLabel.h"

namespace squelbo {

void UICurrentQuestProgressLabel::OnEnable() {
    engine::WidgetLabel* label =
        _label.Find(*this, "UICurrentQuestProgressLabel needs to be on an object with a WidgetLabel");
    if (label == nullptr) {
        return;
    }
    const CurrentHill* hill = CurrentHill::Instance();
    const HillData* record = hill == nullptr ? nullptr : hill->ProgressData();
    const QuestDatabase* quests = QuestDatabase::Instance();
    // Shown as stored, with no 1 added. Each half falls back to 0 on its own, so a missing record
    // still leaves the count, as in "0/10".
    const int index = record == nullptr ? 0 : record->CurrentQuestIndex;
    const int count = quests == nullptr ? 0 : quests->QuestCount(CurrentHill::CurrentID());
    label->SetText(engine::Format("{0}/{1}", index, count));
}

} // namespace squelbo
