#pragma once

namespace squelbo {

void RegisterColourTypes();

} // namespace squelbo
