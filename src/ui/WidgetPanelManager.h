#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Object;
}

namespace squelbo {

// The stack of widget panels: the top panel is shown and takes input; the panels beneath stay
// shown. It also holds the loading, mode-choice and download-classic panels of the scene.
// Panels switch on and off at once here; their in- and out-transitions are not played yet.
class WidgetPanelManager final : public engine::Component {
public:
    static WidgetPanelManager* Instance() { return _instance.Get(); }

    static inline engine::Event<engine::Object*> PanelActivated;
    static inline engine::Event<engine::Object*> PanelClosed;

    void OnCreate() override;
    void OnDestroy() override;

    void PushPanelOnStack(engine::Object* panel);
    // The panel named should be the top one; the top one goes either way.
    void PopPanelFromStack(engine::Object* panel);
    void ResetToPanel(engine::Object* panel);

    // None when the stack is empty (or its top was destroyed).
    engine::Object* TopPanel() const;
    std::size_t StackDepth() const { return PanelStack.size(); }

    engine::Ref<engine::Object> LoadingPanel;
    engine::Ref<engine::Object> ModeChoicePanel;
    engine::Ref<engine::Object> DownloadClassicPanel;

    template <engine::FieldListOf<WidgetPanelManager> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, LoadingPanel);
        ENGINE_FIELD(fields, ModeChoicePanel);
        ENGINE_FIELD(fields, DownloadClassicPanel);
    }

private:
    void ActivatePanel(engine::Object& panel);

    std::vector<engine::Ref<engine::Object>> PanelStack;
    std::vector<engine::ScopedConnection> _subscriptions;

    static inline engine::InstanceSlot<WidgetPanelManager> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "WidgetPanelManager created twice. Here.", true}};
};

} // namespace squelbo
