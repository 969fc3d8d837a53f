#pragma once

namespace squelbo {

void RegisterLocalisationTypes();

} // namespace squelbo
