#include "quib/QuibInfoText.h"

namespace squelbo {

void QuibInfoText::Initialise(engine::Object&) {}

void QuibInfoText::SetText(const std::string&) {}

void QuibInfoText::Show(bool) {}

void QuibInfoText::SetColour(const engine::Colour&) {}

} // namespace squelbo
