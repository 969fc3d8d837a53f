#include "hill/BossMonster.h"

namespace squelbo {

engine::Object* BossMonster::HitTransform() { return nullptr; }

bool BossMonster::FinishedShowingDeathSequence() { return true; }

} // namespace squelbo
