/*
 * Registers the obstacle type names, the shared content types and the two obstacle components with
 * the engine's registry.
 */
#include "content/MonsterTypes.h"

#include "content/ObstacleDatabase.h"
#include "content/ObstacleDefinition.h"
#include "content/ObstacleType.h"
#include "content/SharedContentTypes.h"

#include "engine/content/Registry.h"

namespace squelbo {

void RegisterMonsterTypes() {
    auto& registry = engine::Registry::Instance();
    // The names are written out by hand, so a value added to ObstacleType needs its own entry
    // here.
    registry.Enumeration<ObstacleType>({{"Creature", ObstacleType::Creature},
                                        {"Native", ObstacleType::Native},
                                        {"PowerUp", ObstacleType::PowerUp},
                                        {"Trap", ObstacleType::Trap},
                                        {"Rascal", ObstacleType::Rascal},
                                        {"Any", ObstacleType::Any}});
    // RegisterHillTypes calls this too, so it must tolerate a second call when both run.
    RegisterSharedContentTypes();

    registry.Component<ObstacleDefinition>("ObstacleDefinition");

    registry.Component<ObstacleDatabase>("ObstacleDatabase");
}

} // namespace squelbo
