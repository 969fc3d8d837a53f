/*
 * Feeds the base label with BestScore from the current hill's progress data.
 */
#include "ui/UIBestDistanceLabel.h"

#include "data/HillData.h"
#include "hill/CurrentHill.h"

namespace squelbo {

void UIBestDistanceLabel::OnStart() {
    // Set before the base start, which looks the format up by it.
    FormatStringID = "PRIZE_Distance";
    UIGameStatLabel::OnStart();
}

void UIBestDistanceLabel::UpdateStatValue() {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillData* record = hill == nullptr ? nullptr : hill->ProgressData();
    StatValue = record == nullptr ? 0.0f : record->BestScore;
}

} // namespace squelbo
