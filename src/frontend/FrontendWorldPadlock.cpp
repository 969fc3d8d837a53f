#include "frontend/FrontendWorldPadlock.h"

namespace squelbo {

// Until the stations exist there is no padlock to move.
void FrontendWorldPadlock::Unlock() {}
void FrontendWorldPadlock::SetLocked() {}
void FrontendWorldPadlock::SetUnlocked() {}

} // namespace squelbo
