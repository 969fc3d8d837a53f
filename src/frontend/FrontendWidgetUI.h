#pragma once

#include "foundation/ManagedComponent.h"
#include "ui/WidgetPanelManager.h"

#include "engine/content/FieldList.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace squelbo {

// The world map's panel directory: the panels the map and the prize machine push, pop and reset
// to, and which of them keep the 3-D world from taking touches.
class FrontendWidgetUI final : public ManagedComponent {
public:
    static FrontendWidgetUI* Instance() { return _instance.Get(); }

    engine::Ref<engine::Object> StartPanel;
    engine::Ref<engine::Object> QuibPanel;
    // Kept for content; nothing reads it.
    engine::Ref<engine::Object> PreGamePanel;
    engine::Ref<engine::Object> StoryPanel;
    engine::Ref<engine::Object> MenuPanel;
    engine::Ref<engine::Object> CreditsPanel;
    // Recognised by its object name, "MapScreenPanel".
    engine::Ref<engine::Object> MapScreenPanel;

    template <engine::FieldListOf<FrontendWidgetUI> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, StartPanel);
        ENGINE_FIELD(fields, QuibPanel);
        ENGINE_FIELD(fields, PreGamePanel);
        ENGINE_FIELD(fields, StoryPanel);
        ENGINE_FIELD(fields, MenuPanel);
        ENGINE_FIELD(fields, CreditsPanel);
        ENGINE_FIELD(fields, MapScreenPanel);
    }

    // The options menu and the credits cover the world; every other panel leaves it open.
    bool PanelPreventsWorldInteraction(const engine::Object* panel) const;

    void OnDestroy() override;

protected:
    void OnAwake() override;
    void OnRunStarted() override;

private:
    WidgetPanelManagerHook<engine::Object*>::Token _preventsWorldInteraction;

    static inline engine::InstanceSlot<FrontendWidgetUI> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one instance of FrontendWidgetUI"}};
};

} // namespace squelbo
