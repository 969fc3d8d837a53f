#pragma once

namespace squelbo {

// Content types of hill definitions, handling parameters and power-ups.
void RegisterHillTypes();

} // namespace squelbo
