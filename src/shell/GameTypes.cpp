#include "shell/GameTypes.h"

#include "content/HillTypes.h"
#include "content/MonsterTypes.h"
#include "content/QuestTypes.h"
#include "shell/FlowTypes.h"
#include "shell/ShellTypes.h"

namespace squelbo {

void RegisterGameTypes() {
    RegisterShellTypes();
    RegisterFlowTypes();
    RegisterMonsterTypes();
    RegisterHillTypes();
    RegisterQuestTypes();
}

} // namespace squelbo
