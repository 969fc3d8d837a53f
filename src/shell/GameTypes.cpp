#include "shell/GameTypes.h"

namespace squelbo {

void RegisterGameTypes() {}

} // namespace squelbo
