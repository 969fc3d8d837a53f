#pragma once

#include "content/PrizeRecipient.h"

namespace squelbo {

class SaveData;

// Prizes land in the save's records; without a save there is nothing to change.
class SavePrizeRecipient final : public PrizeRecipient {
public:
    explicit SavePrizeRecipient(SaveData* save) : _save(save) {}

    bool UnlockCastsForMould(const std::string& mouldName) override;
    void AddClay(int colourIndex, float amount) override;
    bool AwardPowerPlays(int hillID) override;
    bool UnlockQuib() override;

private:
    SaveData* _save;
};

} // namespace squelbo
