#pragma once

#include "content/PrizeDefinition.h"

namespace squelbo {

// The prizes after a hill's authored list: one reused record, overwritten by each Generate.
class ProceduralPrize {
public:
    const PrizeDefinition& Definition() const { return _definition; }
    int Index() const { return _index; }
    int HillID() const { return _hillID; }

    void SetHillID(int hillID) { _hillID = hillID; }
    // Always a power play for the own hill, at the formula's metres for the same index.
    void Generate(int prizeIndex);

private:
    int MaxUpgradeLevel() const;
    void SetupForPowerPlayPrize();
    // Kept for a clay variant of the generated prizes; nothing chooses it yet.
    void SetupForClayPrize();

    PrizeDefinition _definition;
    int _index = -1;
    int _hillID = -1;
};

} // namespace squelbo
