/*
 * Forwards the init, frame and shutdown calls to two process-wide singletons and keeps no state
 * itself.
 */
#include "engine/content/ContentSystem.h"

#include "engine/content/ContentStore.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"

namespace engine {

bool ContentSystem::OnInit(const EngineConfig& config) {
    // Done before the first scene loads, because scene files are found by name through this index;
    // an empty root skips it.
    if (!config.ContentRoot.empty()) {
        ContentStore::Instance().SetRoot(config.ContentRoot);
    }
    SceneManager::Instance().SetLatency(config.SceneLatency);
    if (config.FirstScene.empty()) {
        return true;
    }
    // The scene manager has logged why.
    return SceneManager::Instance().LoadSceneNow(config.FirstScene);
}

void ContentSystem::OnSceneLoads() { SceneManager::Instance().ProcessDueLoads(); }

void ContentSystem::OnShutdown() {
    SceneManager::Instance().Reset();
    ContentStore::Instance().Clear();
}

} // namespace engine
