#include "engine/desktop/DesktopModuleHost.h"
#include "engine/modules/DesktopModule.h"

namespace {

// Programs that link the backend (tests, benchmarks) make their windows with it rather than
// opening the module.
[[maybe_unused]] const bool Provided = (engine::DesktopModule::Provide(&engine::desktop::DesktopModuleHost::Create), true);

} // namespace
