#pragma once

#include "engine/core/Component.h"

namespace squelbo {

// Kept so content that places it still loads; it does nothing.
class FrontendWorldHillUpgrader final : public engine::Component {};

} // namespace squelbo
