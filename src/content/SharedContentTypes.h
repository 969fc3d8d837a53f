#pragma once

namespace squelbo {

// Registers the small records and enums that several kinds of definition share (lock states,
// colour shifts, cast ids). Idempotent, so each definition kind can ask for it.
void RegisterSharedContentTypes();

} // namespace squelbo
