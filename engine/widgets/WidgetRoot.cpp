#include "engine/widgets/WidgetRoot.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace engine {

float WidgetRoot::Scale() const {
    return VirtualHeight > 0 ? static_cast<float>(Application::ScreenHeight()) / VirtualHeight : 1.0f;
}

void WidgetRoot::Localize() { World::Current().BroadcastMessage(GetObject(), "OnLocalize"); }

} // namespace engine
