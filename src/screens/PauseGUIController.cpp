#include "screens/PauseGUIController.h"

namespace squelbo {

void PauseGUIController::OnCreate() {}
void PauseGUIController::OnEnable() {}
void PauseGUIController::OnDisable() {}
void PauseGUIController::OnDestroy() {}

} // namespace squelbo
