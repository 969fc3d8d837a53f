#pragma once

namespace engine {

// A facility plugged into the frame loop (input, physics triggers, widgets, animation,
// rendering, audio). Each hook runs at its fixed place in the frame; all are optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnPlatformEvents() {}
    virtual void OnInputSnapshot() {}
    virtual void OnTriggerPass() {}
    virtual void OnWidgetDispatch() {}
    virtual void OnAnimationPass() {}
    virtual void OnDebugGui() {}
    virtual void OnRender() {}
    // Before the world is torn down (audio marks itself not alive here).
    virtual void OnTeardown() {}
};

} // namespace engine
