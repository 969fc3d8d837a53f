#pragma once

#include "foundation/ManagedComponent.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace squelbo {

// Drives the managed components below its object through initialise, reset, run and close-down.
// The list is gathered once on creation: later additions, components on objects inactive at
// that moment and second managed components on one object are never driven.
class ComponentManager : public engine::Component {
public:
    // Blocks until every component reports done; always true.
    bool Initialise();
    // One DoInitialise call of the first component not yet done; true once all are done.
    bool IncrementalInitialise();
    void ResetForRun();
    void Run();
    void CloseDown();
    // Destroys the manager's object and everything below it.
    void Unload();

    bool Initialised() const { return _initialised; }
    const std::vector<engine::Ref<ManagedComponent>>& Components() const { return _components; }

protected:
    // Scene managers register their instance first, then call this to gather.
    void OnCreate() override;

private:
    void Gather(engine::Object& object);

    std::vector<engine::Ref<ManagedComponent>> _components;
    bool _initialised = false;
};

} // namespace squelbo
