#pragma once

#include <string>

namespace squelbo {

// What awarding a prize changes in the player's progress. Prizes are content and progress is
// the save's, so the save records implement this and the definitions only call it.
class PrizeRecipient {
public:
    virtual ~PrizeRecipient() = default;

    // True when a cast of the mould was still locked somewhere.
    virtual bool UnlockCastsForMould(const std::string& mouldName) = 0;
    virtual void AddClay(int colourIndex, float amount) = 0;
    // False when there is no record of the hill.
    virtual bool AwardPowerPlays(int hillID) = 0;
    // False when the prize machine was unlocked already.
    virtual bool UnlockQuib() = 0;
};

} // namespace squelbo
