#pragma once

#include "foundation/ComponentManager.h"

#include "engine/core/InstanceSlot.h"

namespace squelbo {

// The manager on the root of the prize-machine scene, loaded once and kept.
class QuibComponentManager final : public ComponentManager {
public:
    static QuibComponentManager* Instance() { return _instance.Get(); }

    void OnDestroy() override;

protected:
    void OnCreate() override;

private:
    static inline engine::InstanceSlot<QuibComponentManager> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one QuibComponentManager instance"}};
};

} // namespace squelbo
