#pragma once

#include "foundation/ComponentManager.h"

#include "engine/core/InstanceSlot.h"

namespace squelbo {

// The manager on the root of the current hill's scene.
class HillComponentManager final : public ComponentManager {
public:
    static HillComponentManager* Instance() { return _instance.Get(); }

    void OnDestroy() override;

protected:
    void OnCreate() override;

private:
    static inline engine::InstanceSlot<HillComponentManager> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one HillComponentManager instance"}};
};

} // namespace squelbo
