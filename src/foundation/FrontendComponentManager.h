#pragma once

#include "foundation/ComponentManager.h"

#include "engine/core/InstanceSlot.h"

namespace squelbo {

// The manager on the root of the world-map scene.
class FrontendComponentManager final : public ComponentManager {
public:
    static FrontendComponentManager* Instance() { return _instance.Get(); }

    void OnDestroy() override;

protected:
    void OnCreate() override;

private:
    static inline engine::InstanceSlot<FrontendComponentManager> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one FrontendComponentManager instance"}};
};

} // namespace squelbo
