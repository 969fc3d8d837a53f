/*
 * Puts the distance to the next prize into a localised sentence on enable.
 */
#include "ui/UINextPrizeDistanceLabel.h"

#include "data/SaveData.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"

#include "engine/text/Strings.h"
#include "engine/widgets/WidgetLabel.h"

#include <string>

namespace squelbo {

void UINextPrizeDistanceLabel::OnEnable() {
    engine::WidgetLabel* label =
        _label.Find(*this, "UINextPrizeDistanceLabel needs to be on an object with a WidgetLabel");
    if (label == nullptr) {
        return;
    }
    const int hillID = CurrentHill::CurrentID();
    const SaveData* save = SaveData::Instance();
    // Stays -1 without save data as well as without a next prize, and is then shown as that
    // number.
    int meters = -1;
    // The distance is asked for only once a next prize is known to exist.
    if (save != nullptr && save->Prizes.NextPrize(hillID) != nullptr) {
        meters = save->Prizes.MetersToNextPrize(hillID);
    }
    label->SetText(engine::ReplaceAll(Localization::Get("PRIZE_Distance"), "{0}", std::to_string(meters)));
}

} // namespace squelbo
