#pragma once

#include "src/ShippedGame.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <string>

namespace squelbo::bench {

// The shipped game's settings and content, at a 50 Hz frame, for a scene built by hand.
inline engine::EngineConfig ShippedSceneConfig() {
    engine::EngineConfig config = ShippedGameConfig();
    config.FrameDelta = 0.02;
    return config;
}

// A copy of the shipped template at `path` in the current world.
inline engine::Object& CloneShipped(const std::string& path) {
    const auto made = engine::ContentStore::Instance().Load<engine::Template>(path);
    return *engine::World::Current().Clone(*made->Root());
}

} // namespace squelbo::bench
