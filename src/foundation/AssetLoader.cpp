/*
 * UnloadLevelAssets destroys the held audio object if its handle is set; the other three hooks do
 * nothing.
 */
#include "foundation/AssetLoader.h"

#include "engine/core/World.h"

namespace squelbo {

void AssetLoader::LoadLevelAssets(int /*hillId*/) {}

void AssetLoader::LoadFrontendAssets() {}

void AssetLoader::UnloadFrontendAssets() {}

void AssetLoader::UnloadLevelAssets() {
    if (_inGameAudio) {
        engine::World::Current().Destroy(_inGameAudio);
    }
}

} // namespace squelbo
