/*
 * Feeds the base label with BestScoreMonsterLove; a hill without progress data also reads as 0.
 */
#include "ui/UIBestDistanceMLLabel.h"

#include "data/HillData.h"
#include "hill/CurrentHill.h"

namespace squelbo {

void UIBestDistanceMLLabel::OnStart() {
    // The base start reads this ID, so it comes first.
    FormatStringID = "PRIZE_Distance";
    UIGameStatLabel::OnStart();
}

void UIBestDistanceMLLabel::UpdateStatValue() {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillData* record = hill == nullptr ? nullptr : hill->ProgressData();
    StatValue = record == nullptr ? 0.0f : record->BestScoreMonsterLove;
}

} // namespace squelbo
