#pragma once

#include "foundation/PhysicsLayers.h"

#include "engine/content/TypeList.h"
#include "engine/core/Engine.h"
#include "engine/test/Harness.h"

namespace squelbo {

// The test engine's settings for the game as it ships: every game type registered, the shipped
// content and the game's layer names.
inline engine::EngineConfig ShippedGameConfig() {
    engine::TypeList::RegisterAll();
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    config.ContentRoot = SQUELBO_ASSETS_DIR;
    config.LayerNames = PhysicsLayers::Names();
    return config;
}

} // namespace squelbo
