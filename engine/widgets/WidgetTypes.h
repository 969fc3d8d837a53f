#pragma once

namespace engine {

// Registers the widget components, records and enums with the content registry. Idempotent.
void RegisterWidgetTypes();

} // namespace engine
