/*
 * Supplies a sign's localised format text and its number: the metres to the current hill's next
 * prize, or -1 while no save exists.
 */
#include "run/NextPrizeSignPost.h"

#include "data/SaveData.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"

namespace squelbo {

std::string NextPrizeSignPost::GetFormatString() const { return Localization::Get("PRIZE_Distance"); }

float NextPrizeSignPost::GetStat() const {
    const SaveData* save = SaveData::Instance();
    return save == nullptr ? -1.0f : static_cast<float>(save->Prizes.MetersToNextPrize(CurrentHill::CurrentID()));
}

} // namespace squelbo
