/*
 * Passes each prize on to the matching section of the save it holds by pointer. Only the sections
 * in memory change here, so marking the save dirty or writing it is left to the caller. With a
 * null save, or a hill ID that has no record, the bool methods return false.
 */
#include "data/SavePrizeRecipient.h"

#include "data/SaveData.h"

namespace squelbo {

bool SavePrizeRecipient::UnlockCastsForMould(const std::string& mouldName) {
    return _save != nullptr && _save->Casts.UnlockCastsForMould(mouldName);
}

void SavePrizeRecipient::AddClay(int colourIndex, float amount) {
    if (_save != nullptr) {
        _save->ClayCollected.AddSingleColour(colourIndex, amount);
    }
}

bool SavePrizeRecipient::AwardPowerPlays(int hillID) {
    HillData* hill = _save != nullptr ? _save->Hills.GetHillByID(hillID) : nullptr;
    if (hill == nullptr) {
        return false;
    }
    hill->PurchasePowerplays(0, true);
    return true;
}

bool SavePrizeRecipient::UnlockQuib() { return _save != nullptr && _save->Progress.UnlockQuib(); }

} // namespace squelbo
