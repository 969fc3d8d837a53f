#pragma once

#include "engine/core/Component.h"

namespace squelbo {

// Marks one offset of its parent spawner while the content is edited.
class ObstacleSpawnPosition final : public engine::Component {};

} // namespace squelbo
