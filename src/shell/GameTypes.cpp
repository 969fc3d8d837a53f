#include "shell/GameTypes.h"

#include "shell/FlowTypes.h"
#include "shell/ShellTypes.h"

namespace squelbo {

void RegisterGameTypes() {
    RegisterShellTypes();
    RegisterFlowTypes();
}

} // namespace squelbo
