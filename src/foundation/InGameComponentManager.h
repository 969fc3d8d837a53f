#pragma once

#include "foundation/ComponentManager.h"

#include "engine/core/InstanceSlot.h"

namespace squelbo {

// The manager on the root of the generic in-run scene.
class InGameComponentManager final : public ComponentManager {
public:
    static InGameComponentManager* Instance() { return _instance.Get(); }

    void OnDestroy() override;

protected:
    void OnCreate() override;

private:
    static inline engine::InstanceSlot<InGameComponentManager> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one InGameComponent instance"}};
};

} // namespace squelbo
