/*
 * Finds a hill's prize entry by a linear search on its id and passes prize queries on to that
 * entry. On creation the registered database also stores the metres of each listed prize, which
 * read as zero until then.
 */
#include "content/PrizeDatabase.h"

#include "content/HillDatabase.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace squelbo {

void PrizeDatabase::OnCreate() {
    if (!_instance.Register(*this)) {
        return;
    }
    CalculateBeansNeededForEachPrize();
}

void PrizeDatabase::OnDestroy() { _instance.Clear(*this); }

void PrizeDatabase::CalculateBeansNeededForEachPrize() {
    for (HillPrizeDefintions& hill : HillPrizesList) {
        // Valid ids run from 1 to HillCount. An entry outside that range is logged but still
        // calculated, and can still be found by its id.
        if (hill.HillID < 1 || hill.HillID > HillDatabase::HillCount) {
            engine::LogError(
                engine::Format("PrizeDatabase: HillPrizesList entry has an unknown _HillID {0}", hill.HillID));
        }
        hill.CalculateBeansNeededForEachPrize();
    }
}

// If two entries share an id, the first one wins. The pointer leads into HillPrizesList and is
// invalid once that vector reallocates.
const HillPrizeDefintions* PrizeDatabase::PrizesForHill(int hillID) const {
    for (const HillPrizeDefintions& hill : HillPrizesList) {
        if (hill.HillID == hillID) {
            return &hill;
        }
    }
    return nullptr;
}

const PrizeDefinition* PrizeDatabase::PrizeForHill(int hillID, int prizeIndex) const {
    const HillPrizeDefintions* hill = PrizesForHill(hillID);
    return hill == nullptr ? nullptr : hill->GetPrize(prizeIndex);
}

int PrizeDatabase::PrizeCountForHill(int hillID) const {
    const HillPrizeDefintions* hill = PrizesForHill(hillID);
    return hill == nullptr ? 0 : hill->NumPrizes();
}

// Asks the formula and not the stored prize, so prizeIndex may lie past the authored list, as it
// does for generated prizes.
int PrizeDatabase::CalculateBeansNeededForPrize(int hillID, int prizeIndex) const {
    const HillPrizeDefintions* hill = PrizesForHill(hillID);
    if (hill == nullptr) {
        engine::LogError(engine::Format("No prizes for hill {0}", hillID));
        return 0;
    }
    return hill->CalculateBeansNeededForPrize(prizeIndex);
}

} // namespace squelbo
