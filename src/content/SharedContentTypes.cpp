/*
 * Registers the lock states, colour shift and cast id types that several definition kinds share.
 */
#include "content/SharedContentTypes.h"

#include "content/CastId.h"
#include "content/HSVColour.h"
#include "data/LockState.h"

#include "engine/content/Registry.h"

namespace squelbo {

// Keeps no flag of its own, so a repeat call registers the same names with the registry again.
void RegisterSharedContentTypes() {
    auto& registry = engine::Registry::Instance();
    registry.Enumeration<LockState>(
        {{"Locked", LockState::Locked}, {"Unlocked", LockState::Unlocked}, {"Purchased", LockState::Purchased}});
    registry.Record<HSVColour>("HSVColour");
    registry.Record<CastId>("CastId");
}

} // namespace squelbo
