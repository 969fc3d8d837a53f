/*
 * Pushes the panel held in its field onto the panel manager's stack at start; without a manager it
 * logs an error and pushes nothing.
 */
#include "app/SamplePanelOpener.h"

#include "ui/WidgetPanelManager.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"

namespace squelbo {

void SamplePanelOpener::Register() { engine::Registry::Instance().Component<SamplePanelOpener>("SamplePanelOpener"); }

void SamplePanelOpener::OnStart() {
    WidgetPanelManager* panels = WidgetPanelManager::Instance();
    if (panels == nullptr) {
        engine::LogError("SamplePanelOpener: the scene has no WidgetPanelManager");
        return;
    }
    panels->PushPanelOnStack(Panel.Get());
}

} // namespace squelbo
