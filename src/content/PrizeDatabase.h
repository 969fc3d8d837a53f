#pragma once

#include "content/PrizeDefinition.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

#include <vector>

namespace squelbo {

// Every hill's authored prizes and formulas. Created before the save loads, since the saved
// prize progress reads the computed metres.
class PrizeDatabase final : public engine::Component {
public:
    static PrizeDatabase* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    // None for a hill without an entry.
    const HillPrizeDefintions* PrizesForHill(int hillID) const;
    const PrizeDefinition* PrizeForHill(int hillID, int prizeIndex) const;
    int PrizeCountForHill(int hillID) const;
    int CalculateBeansNeededForPrize(int hillID, int prizeIndex) const;

    std::vector<HillPrizeDefintions> HillPrizesList;

    template <engine::FieldListOf<PrizeDatabase> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, HillPrizesList);
    }

private:
    void CalculateBeansNeededForEachPrize();

    static inline engine::InstanceSlot<PrizeDatabase> _instance{{engine::SecondInstance::KeepFirst}};
};

} // namespace squelbo
