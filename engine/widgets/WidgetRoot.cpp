/*
 * Scales by the camera's own formula, so equal virtual sizes match, and broadcasts language
 * changes from its object.
 */
#include "engine/widgets/WidgetRoot.h"

#include "engine/core/World.h"
#include "engine/widgets/WidgetCamera.h"

namespace engine {

float WidgetRoot::Scale() const { return WidgetCamera::PixelsPerUnit(VirtualHeight, VirtualWidth); }

void WidgetRoot::Localize() { World::Current().BroadcastMessage(GetObject(), "OnLocalize"); }

} // namespace engine
