#include "ball/SquashMarkController.h"

namespace squelbo {

void SquashMarkController::AddMark(const engine::Quaternion& /*ballRotation*/, ObstacleMould& /*monster*/) {}

SquashMark* SquashMarkController::LoseTopLayer() { return nullptr; }

} // namespace squelbo
