#include "content/SharedContentTypes.h"

#include "content/CastId.h"
#include "content/HSVColour.h"
#include "data/LockState.h"

#include "engine/content/Registry.h"

namespace squelbo {

void RegisterSharedContentTypes() {
    auto& registry = engine::Registry::Instance();
    registry.Enumeration<LockState>(
        {{"Locked", LockState::Locked}, {"Unlocked", LockState::Unlocked}, {"Purchased", LockState::Purchased}});
    registry.Record<HSVColour>("HSVColour")
        .Field("_Hue", &HSVColour::_Hue)
        .Field("_Saturation", &HSVColour::_Saturation)
        .Field("_Value", &HSVColour::_Value);
    registry.Record<CastId>("CastId").Field("_MouldName", &CastId::_MouldName).Field("_ColourIndex", &CastId::_ColourIndex);
}

} // namespace squelbo
