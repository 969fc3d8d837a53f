#pragma once

namespace squelbo {

// Registers the top-level flow's components and the components its scenes place.
void RegisterFlowTypes();

} // namespace squelbo
