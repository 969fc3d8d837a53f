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
    registry.Record<ObstacleColour>("ObstacleColour")
        .Field("_Main", &ObstacleColour::_Main)
        .Field("_TooBigToSquash", &ObstacleColour::_TooBigToSquash);
    registry.Component<ColourDatabase>("ColourDatabase")
        .Field("_LockedIconColour", &ColourDatabase::_LockedIconColour)
        .Field("_QuibColour", &ColourDatabase::_QuibColour)
        .Field("_PowerPlayColour", &ColourDatabase::_PowerPlayColour)
        .Field("_TrapSplatColour", &ColourDatabase::_TrapSplatColour)
        .Field("_CollectableColours", &ColourDatabase::_CollectableColours);
    registry.Component<HSVFastMaterialInitialiser>("HSVFastMaterialInitialiser");
    registry.Component<UISpriteHSVColourer>("UISpriteHSVColourer").Field("_UISprite", &UISpriteHSVColourer::_UISprite);
}

} // namespace squelbo
