/*
 * Gathers the managed components under its object once, then drives them through their phases in
 * that fixed order. Initialise finishes them all in one blocking call, while IncrementalInitialise
 * spreads the work over repeated calls; either one sets the flag that Run requires. The list holds
 * handles rather than owning the components, so each phase skips those destroyed in the meantime.
 */
#include "foundation/ComponentManager.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <algorithm>
#include <string>
#include <vector>

namespace squelbo {

void ComponentManager::OnCreate() {
    _components.clear();
    Gather(GetObject());
    _initialised = false;
}

void ComponentManager::Gather(engine::Object& object) {
    // An inactive object ends the descent, so its whole subtree is left out.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // The object's own component is added before its children are visited, so parents are driven
    // ahead of their descendants in every phase.
    if (auto* component = object.GetComponent<ManagedComponent>()) {
        _components.emplace_back(component);
    }
    for (engine::Object* child : object.Children()) {
        Gather(*child);
    }
}

bool ComponentManager::Initialise() {
    for (const auto& handle : _components) {
        // Re-read the handle on every call: a DoInitialise may destroy its own component.
        while (ManagedComponent* component = handle.Get()) {
            if (component->Initialised()) {
                break;
            }
            component->Initialise();
        }
    }
    _initialised = true;
    return true;
}

// Each call searches from the front and returns false after its one step, even if that step
// finished the last component. Two components needing one step each therefore give false, false,
// true; an empty list gives true at once.
bool ComponentManager::IncrementalInitialise() {
    for (const auto& handle : _components) {
        ManagedComponent* component = handle.Get();
        if (component != nullptr && !component->Initialised()) {
            component->Initialise();
            return false;
        }
    }
    _initialised = true;
    return true;
}

void ComponentManager::ResetForRun() {
    for (const auto& handle : _components) {
        if (ManagedComponent* component = handle.Get()) {
            component->ResetForRun();
        }
    }
}

void ComponentManager::Run() {
    if (!_initialised) {
        engine::LogError("Run called early on ComponentManger - Make sure Initialse() returns true first");
        return;
    }
    for (const auto& handle : _components) {
        if (ManagedComponent* component = handle.Get()) {
            component->Run();
        }
    }
}

void ComponentManager::CloseDown() {
    for (const auto& handle : _components) {
        if (ManagedComponent* component = handle.Get()) {
            component->CloseDown();
        }
    }
}

// A scene's root goes with its scene, so that the scene manager no longer counts it loaded.
void ComponentManager::Unload() {
    engine::Object& root = GetObject();
    const std::string scene = root.SceneName();
    const std::vector<std::string> loaded = engine::SceneManager::Instance().LoadedScenes();
    if (root.Parent() == nullptr && std::find(loaded.begin(), loaded.end(), scene) != loaded.end()) {
        engine::SceneManager::Instance().UnloadScene(scene);
        return;
    }
    // Reached for a manager below another object, or for a root whose scene is not listed as
    // loaded; only this object's subtree goes.
    engine::World::Current().Destroy(&root);
}

} // namespace squelbo
