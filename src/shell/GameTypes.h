#pragma once

namespace squelbo {

// Registers every game component, record and enum type with the content registry.
void RegisterGameTypes();

} // namespace squelbo
