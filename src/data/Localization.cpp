/*
 * Remembers whether localisation has been started: Init sets the flag and a static reset clears
 * it.
 */
#include "data/Localization.h"

#include "engine/core/StaticReset.h"

namespace squelbo {
namespace {

bool initialised = false;
engine::StaticResetFunction resetInitialised([] { initialised = false; });

} // namespace

void Localization::Init() { initialised = true; }

bool Localization::Initialised() { return initialised; }

} // namespace squelbo
