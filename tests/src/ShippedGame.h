#pragma once

#include "foundation/BuildDetails.h"
#include "foundation/PhysicsLayers.h"

#include "engine/content/TypeList.h"
#include "engine/core/Engine.h"
#include "engine/test/Harness.h"

#include <string>

namespace squelbo {

// The test engine's settings for the game as it ships: every game type registered, the shipped
// content, the game's layer names, and the build variant's settings (the build's own unless one
// is named).
inline engine::EngineConfig ShippedGameConfig(const std::string& variant = {}) {
    engine::TypeList::RegisterAll();
    BuildDetails::SetVariantOverride(variant);
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    config.ContentRoot = SQUELBO_ASSETS_DIR;
    config.LayerNames = PhysicsLayers::Names();
    return config;
}

} // namespace squelbo
