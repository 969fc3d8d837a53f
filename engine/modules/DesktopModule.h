#pragma once

#include "engine/modules/DesktopHost.h"

#include <memory>
#include <string>

namespace engine {

// Opens the desktop backend only for a run that makes a window: it is a shared module beside the
// executable, so a headless start maps none of SDL, OpenGL, FreeType, libpng or ImGui and what
// they bring. Programs that link the backend (tests, benchmarks) provide it instead.
class DesktopModule {
public:
    using Factory = DesktopHost* (*)();

    static constexpr const char* FileName = "libsquelbo_desktop.so";
    static constexpr const char* EntryPoint = "squelbo_desktop_create";

    // A backend linked into the program, used in place of the module.
    static void Provide(Factory factory);
    // Null, with `error` saying why, when the module is missing or has no entry point.
    static std::unique_ptr<DesktopHost> Create(std::string& error);
};

} // namespace engine
