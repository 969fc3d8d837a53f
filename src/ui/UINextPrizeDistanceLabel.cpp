#include "ui/UINextPrizeDistanceLabel.h"

#include "data/SaveData.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Strings.h"
#include "engine/widgets/WidgetLabel.h"

#include <string>

namespace squelbo {

void UINextPrizeDistanceLabel::OnEnable() {
    if (_label == nullptr) {
        _label = engine::Ref<engine::WidgetLabel>(GetComponent<engine::WidgetLabel>());
    }
    if (_label == nullptr) {
        if (!_missingLogged) {
            _missingLogged = true;
            engine::Logger::Instance().Write(engine::LogLevel::Info,
                                             "UINextPrizeDistanceLabel needs to be on an object with a WidgetLabel",
                                             GetObject().Name());
        }
        return;
    }
    const int hillID = CurrentHill::CurrentID();
    const SaveData* save = SaveData::Instance();
    int meters = -1;
    if (save != nullptr && save->Prizes.NextPrize(hillID) != nullptr) {
        meters = save->Prizes.MetersToNextPrize(hillID);
    }
    _label->SetText(engine::ReplaceAll(Localization::Get("PRIZE_Distance"), "{0}", std::to_string(meters)));
}

} // namespace squelbo
