#pragma once

#include "engine/core/Component.h"

namespace squelbo {

class ComponentManager;

// A long-lived component driven by the manager on its scene root: initialised (possibly over
// several calls), reset before each run, enabled by Run, disabled by CloseDown. It stays disabled
// from creation until a manager runs it, so its per-frame callbacks wait for the run.
class ManagedComponent : public engine::Component {
public:
    bool Initialised() const { return _initialised; }

    // Subclasses hook OnAwake instead, so the disable-on-creation step cannot be skipped.
    void OnCreate() final;

    virtual void ResetForRun() {}

    void Initialise();
    void Run();
    void CloseDown();

protected:
    virtual void OnAwake() {}
    // True once set-up is complete; heavy set-up may advance one step per call.
    virtual bool DoInitialise() { return true; }
    virtual void OnRunStarted() {}

private:
    friend class ComponentManager;
    bool _initialised = false;
};

} // namespace squelbo
