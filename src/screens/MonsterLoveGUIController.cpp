#include "screens/MonsterLoveGUIController.h"

namespace squelbo {

void MonsterLoveGUIController::OnCreate() {}
void MonsterLoveGUIController::OnDestroy() {}
void MonsterLoveGUIController::InGameEnter() {}
void MonsterLoveGUIController::InGameUpdate() {}
void MonsterLoveGUIController::ShowHeartsMatch() {}
void MonsterLoveGUIController::TurnOff() {}
void MonsterLoveGUIController::ClayConvertStart() {}
void MonsterLoveGUIController::ClayConvertUpdate() {}
bool MonsterLoveGUIController::ClayConvertFinished() const { return true; }
void MonsterLoveGUIController::ForceFinish() {}
void MonsterLoveGUIController::TransOutCupid() {}
void MonsterLoveGUIController::InGameExit() {}
void MonsterLoveGUIController::ClayConvertExit() {}
void MonsterLoveGUIController::TurnOffCupid() {}

} // namespace squelbo
