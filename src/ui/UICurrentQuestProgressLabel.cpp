#include "ui/UICurrentQuestProgressLabel.h"

#include "content/QuestDatabase.h"
#include "data/HillData.h"
#include "hill/CurrentHill.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Format.h"
#include "engine/widgets/WidgetLabel.h"

namespace squelbo {

void UICurrentQuestProgressLabel::OnEnable() {
    if (_label == nullptr) {
        _label = engine::Ref<engine::WidgetLabel>(GetComponent<engine::WidgetLabel>());
    }
    if (_label == nullptr) {
        if (!_missingLogged) {
            _missingLogged = true;
            engine::Logger::Instance().Write(engine::LogLevel::Info,
                                             "UICurrentQuestProgressLabel needs to be on an object with a WidgetLabel",
                                             GetObject().Name());
        }
        return;
    }
    const CurrentHill* hill = CurrentHill::Instance();
    const HillData* record = hill == nullptr ? nullptr : hill->ProgressData();
    const QuestDatabase* quests = QuestDatabase::Instance();
    const int index = record == nullptr ? 0 : record->CurrentQuestIndex;
    const int count = quests == nullptr ? 0 : quests->QuestCount(CurrentHill::CurrentID());
    _label->SetText(engine::Format("{0}/{1}", index, count));
}

} // namespace squelbo
