#pragma once

#include "run/InGameController.h"
#include "ui/GameButtonType.h"
#include "ui/WidgetPanelManager.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <vector>

namespace squelbo {

// The run side's panel directory: it puts the main, pause or shop panel on the stack as the run
// moves on, opens the pause menu from the pause button or when the application goes to the
// background mid-roll, and tells the panel stack that the pause menu covers the 3-D world.
class InGameWidgetUI final : public engine::Component {
public:
    static InGameWidgetUI* Instance() { return _instance.Get(); }

    // Raised once the pause menu has been put on the stack.
    static inline engine::Event<> PauseMenuShownEvent;

    engine::Ref<engine::Object> MainPanel;
    engine::Ref<engine::Object> PausePanel;
    engine::Ref<engine::Object> QuibPanel;

    template <engine::FieldListOf<InGameWidgetUI> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MainPanel);
        ENGINE_FIELD(fields, PausePanel);
        ENGINE_FIELD(fields, QuibPanel);
    }

    void OnCreate() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

    // Pauses the run with its grooves and shows the pause menu alone.
    void GoToPauseMenu();
    bool PanelPreventsWorldInteraction(engine::Object* panel) const;

private:
    void OnStateChanged(InGameController::State state);
    void OnButtonPressed(GameButtonType button);
    static void ResetStackTo(engine::Object* panel);

    WidgetPanelManagerHook<engine::Object*>::Token _preventsWorldInteraction;
    std::vector<engine::ScopedConnection> _subscriptions;

    static inline engine::InstanceSlot<InGameWidgetUI> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Info, "More than one instance of InGameWidgetUI"}};
};

} // namespace squelbo
