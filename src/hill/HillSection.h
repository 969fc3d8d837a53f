#pragma once

#include "engine/core/Component.h"

namespace squelbo {

// Marks a treadmill piece's root in content; it carries no state and nothing looks for it.
class HillSection final : public engine::Component {};

} // namespace squelbo
