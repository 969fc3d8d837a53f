#pragma once

namespace engine {

struct EngineConfig;

// A facility plugged into the frame loop (content, input, physics triggers, widgets, animation,
// rendering, audio). Each hook runs at its fixed place in the frame; all are optional. The
// program that assembles an engine adds its systems, before Init for those that take part in it.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // At the end of Init, in system order (the content system loads the first scene here).
    // False stops Init; the system has logged why.
    virtual bool OnInit(const EngineConfig& /*config*/) { return true; }
    virtual void OnPlatformEvents() {}
    virtual void OnInputSnapshot() {}
    // Due scene loads, once a frame after main-thread work and before the first start flush.
    virtual void OnSceneLoads() {}
    virtual void OnTriggerPass() {}
    virtual void OnWidgetDispatch() {}
    virtual void OnAnimationPass() {}
    virtual void OnDebugGui() {}
    virtual void OnRender() {}
    // Before the world is torn down (audio marks itself not alive here).
    virtual void OnTeardown() {}
    // After the world is torn down, before the statics reset (shared stores forget their content).
    virtual void OnShutdown() {}
};

} // namespace engine
