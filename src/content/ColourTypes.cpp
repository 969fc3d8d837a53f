/*
 * Registers the colour types when called, after the shared ones. The same four registrations
 * appear in the "content" type list, so a name changed in one place must be changed in the other.
 */
#include "content/ColourTypes.h"

#include "content/ColourDatabase.h"
#include "content/HSVFastMaterialInitialiser.h"
#include "content/ObstacleColour.h"
#include "content/SharedContentTypes.h"
#include "content/UISpriteHSVColourer.h"

#include "engine/content/Registry.h"

namespace squelbo {

void RegisterColourTypes() {
    RegisterSharedContentTypes();
    auto& registry = engine::Registry::Instance();
    registry.Record<ObstacleColour>("ObstacleColour");
    registry.Component<ColourDatabase>("ColourDatabase");
    registry.Component<HSVFastMaterialInitialiser>("HSVFastMaterialInitialiser");
    registry.Component<UISpriteHSVColourer>("UISpriteHSVColourer");
}

} // namespace squelbo
