/*
 * Supplies the sign post's localised format and the current hill's best score for the mode being
 * played.
 */
#include "run/BestScoreSignPost.h"

#include "content/GameModeType.h"
#include "data/HillData.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"
#include "run/CurrentGameMode.h"

namespace squelbo {

std::string BestScoreSignPost::GetFormatString() const { return Localization::Get("PRIZE_Distance"); }

float BestScoreSignPost::GetStat() const {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillData* record = hill == nullptr ? nullptr : hill->ProgressData();
    if (record == nullptr) {
        return 0;
    }
    const GameModeType mode = CurrentGameMode::Type();
    if (mode == GameModeType::Quest) {
        return record->BestScore;
    }
    // Any mode but these two gives 0, the same value as a hill without a record.
    return mode == GameModeType::MonsterLove ? record->BestScoreMonsterLove : 0.0f;
}

} // namespace squelbo
