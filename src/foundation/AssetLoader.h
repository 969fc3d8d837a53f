#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace squelbo {

// Hooks for platforms that stream level and front-end content; here everything is in the
// content store already, so they have nothing to do.
class AssetLoader {
public:
    static void LoadLevelAssets(int hillId);
    static void LoadFrontendAssets();
    static void UnloadFrontendAssets();
    // Destroys the in-game audio object a streaming platform would have loaded, if any.
    static void UnloadLevelAssets();

private:
    static inline engine::Ref<engine::Object> _inGameAudio;
};

} // namespace squelbo
