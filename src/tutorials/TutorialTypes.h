#pragma once

namespace squelbo {

void RegisterTutorialTypes();

} // namespace squelbo
