#include "engine/desktop/DesktopModuleHost.h"

// What DesktopModule looks up when it opens the backend as a module.
extern "C" __attribute__((visibility("default"))) engine::DesktopHost* squelbo_desktop_create() {
    return engine::desktop::DesktopModuleHost::Create();
}
