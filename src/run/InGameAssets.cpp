/*
 * Clones the ball from its template on awakening, starts it with the run and destroys it at the
 * end. _loadedObjects records what Load creates and drives the clean-up, while _tumbix is a
 * shortcut to the ball's component.
 */
#include "run/InGameAssets.h"


#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"

namespace squelbo {

// A missing template has been reported where the field was bound; the run goes on without a ball.
void InGameAssets::OnAwake() {
    _loadedObjects.clear();
    if (TumbixTemplate != nullptr) {
        _tumbix = engine::Ref<Tumbix>(LoadToComponent<Tumbix>(*TumbixTemplate));
    }
}

engine::Object* InGameAssets::Load(const engine::Template& source) {
    const engine::Object* root = source.Root();
    if (root == nullptr) {
        return nullptr;
    }
    engine::Ref<engine::Object> clone = engine::World::Current().Clone(*root);
    clone->SetName(root->Name());
    // Recorded before LoadToComponent looks for the component, so a clone that lacks it is still
    // destroyed in OnDestroy.
    _loadedObjects.push_back(clone);
    return clone.Get();
}

template <class T>
T* InGameAssets::LoadToComponent(const engine::Template& source) {
    engine::Object* clone = Load(source);
    T* component = clone == nullptr ? nullptr : clone->GetComponent<T>();
    if (component == nullptr) {
        // Reached with no clone as well as with no component; a template without a root is named
        // by its path.
        const engine::Object* root = source.Root();
        engine::LogError(engine::Format("{0} is missinf vital component", root == nullptr ? source.Path() : root->Name()));
    }
    return component;
}

void InGameAssets::OnRunStarted() {
    if (Tumbix* ball = _tumbix.Get()) {
        ball->StartRun();
    }
}

void InGameAssets::OnDestroy() {
    for (const engine::Ref<engine::Object>& loaded : _loadedObjects) {
        // A clone may already have been destroyed elsewhere, so each reference is checked first.
        if (loaded.Get() != nullptr) {
            engine::World::Current().Destroy(loaded.Get());
        }
    }
    _loadedObjects.clear();
}

} // namespace squelbo
