/*
 * Fills the one reused prize record for an index beyond a hill's authored prizes. SetHillID has to
 * come before Generate, because the upgrade level, the award and the metres are all taken for the
 * hill id held at that moment. A missing database leaves the level or the metres at zero.
 */
#include "content/ProceduralPrize.h"

#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "content/PrizeDatabase.h"

namespace squelbo {

void ProceduralPrize::Generate(int prizeIndex) {
    _index = prizeIndex;
    _definition.HillUpgrade = MaxUpgradeLevel();
    SetupForPowerPlayPrize();
    const PrizeDatabase* database = PrizeDatabase::Instance();
    // The index counts from the start of the hill's prizes, authored ones included, so the
    // distances carry on where the authored ones stop.
    _definition.SetBeans(database == nullptr ? 0 : database->CalculateBeansNeededForPrize(_hillID, prizeIndex));
}

// Generated prizes wait for the hill's last level; without hill definitions they wait for none.
int ProceduralPrize::MaxUpgradeLevel() const {
    const HillDatabase* database = HillDatabase::Instance();
    // HasHill is asked first because the definition is dereferenced below without a null test.
    if (database == nullptr || !database->HasHill(_hillID)) {
        return 0;
    }
    return database->GetDefinitionFromID(_hillID)->MaxUpgradeLevel();
}

// Award reads only ID for a power play, so Name and Value are left alone.
void ProceduralPrize::SetupForPowerPlayPrize() {
    _definition.Data.Type = PrizeType::PowerPlay;
    _definition.Data.ID = _hillID;
}

void ProceduralPrize::SetupForClayPrize() {
    _definition.Data.ID = 0;
    _definition.Data.Type = PrizeType::Clay;
    const PrizeDatabase* database = PrizeDatabase::Instance();
    const HillPrizeDefintions* hill = database == nullptr ? nullptr : database->PrizesForHill(_hillID);
    if (hill == nullptr) {
        _definition.Data.Value = 0;
        return;
    }
    _definition.Data.Value = hill->ProceduralClay.ClayForPrize((_index - hill->NumPrizes()) / 2);
}

} // namespace squelbo
