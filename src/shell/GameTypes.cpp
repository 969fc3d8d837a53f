/*
 * Calls each area's registration function in turn, giving start-up one entry point for them. A new
 * area's function has to be added here; the "services" type list registers itself separately.
 */
#include "shell/GameTypes.h"

#include "content/ColourTypes.h"
#include "content/HillTypes.h"
#include "content/MonsterTypes.h"
#include "content/QuestTypes.h"
#include "shell/FlowTypes.h"
#include "shell/LocalisationTypes.h"
#include "shell/ShellTypes.h"
#include "tutorials/TutorialTypes.h"

namespace squelbo {

void RegisterGameTypes() {
    RegisterShellTypes();
    RegisterFlowTypes();
    RegisterMonsterTypes();
    RegisterHillTypes();
    RegisterQuestTypes();
    RegisterColourTypes();
    RegisterLocalisationTypes();
    RegisterTutorialTypes();
}

} // namespace squelbo
