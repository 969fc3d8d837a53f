#include "frontend/ObjectAsButtonButton.h"

namespace squelbo {

// Until the stations exist a button never reports a release.
void ObjectAsButtonButton::Initialise(int) { CurrentState = State::Out; }
bool ObjectAsButtonButton::UpdateState(std::string_view) { return false; }
void ObjectAsButtonButton::PopOut() { CurrentState = State::Out; }
void ObjectAsButtonButton::Activate(bool) {}

} // namespace squelbo
