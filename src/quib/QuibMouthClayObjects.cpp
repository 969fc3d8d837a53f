#include "quib/QuibMouthClayObjects.h"

#include "ui/AnimatedSprite.h"

namespace squelbo {

int QuibMouthClayObjects::ClaySizeFrameForCost(float) { return 0; }

void QuibMouthClayObjects::Initialise() {}

void QuibMouthClayObjects::Open(float) {}

void QuibMouthClayObjects::UseColour(const HSVColour&) {}

} // namespace squelbo
