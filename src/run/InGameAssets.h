#pragma once

#include "ball/Tumbix.h"
#include "foundation/ManagedComponent.h"

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Object;
}

namespace squelbo {

// Creates the run's own objects from their templates when the run's scene is created (so far
// the ball), starts the ball when the run starts, and destroys them with the scene.
class InGameAssets final : public ManagedComponent {
public:
    void OnDestroy() override;

    Tumbix* Ball() const { return _tumbix.Get(); }

    std::shared_ptr<engine::Template> TumbixTemplate;

    template <engine::FieldListOf<InGameAssets> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, TumbixTemplate);
    }

protected:
    void OnAwake() override;
    void OnRunStarted() override;

private:
    // The clone carries the template's own name, which others look it up by.
    engine::Object* Load(const engine::Template& source);
    // The clone's component of type T; none, with an error, when the clone has none.
    template <class T>
    T* LoadToComponent(const engine::Template& source);

    engine::Ref<Tumbix> _tumbix;
    std::vector<engine::Ref<engine::Object>> _loadedObjects;
};

} // namespace squelbo
