/*
 * Registers the hill-related content types with the engine's registry under fixed text names, the
 * shared types and records first and the components after them.
 */
#include "content/HillTypes.h"

#include "ball/TumbixHandlingParams.h"
#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "content/PowerupDatabase.h"
#include "content/SharedContentTypes.h"

#include "engine/content/Registry.h"

namespace squelbo {

void RegisterHillTypes() {
    auto& registry = engine::Registry::Instance();
    RegisterSharedContentTypes();

    using C = HillCollapseParams;
    registry.Record<C>("HillCollapseParams");

    RegisterTumbixHandlingParams();

    registry.Record<PowerplayPack>("PowerplayPack");

    using U = HillDefinition::UpgradeData;
    registry.Record<U>("HillDefinition.UpgradeData");

    // Its fields use the collapse, power-play and upgrade records registered above.
    registry.Component<HillDefinition>("HillDefinition");

    registry.Component<HillDatabase>("HillDatabase");

    registry.Component<PowerupDatabase>("PowerupDatabase");
}

} // namespace squelbo
