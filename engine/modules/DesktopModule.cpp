/*
 * Makes the desktop backend through a factory function. A factory given to Provide wins; without
 * one, Create opens the shared module and looks up its entry point, so Provide has to be called
 * before Create to have an effect.
 */
#include "engine/modules/DesktopModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

DesktopModule::Factory& Provided() {
    static DesktopModule::Factory factory = nullptr;
    return factory;
}

std::string ModulePath() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return DesktopModule::FileName;
    }
    // An absolute path makes dlopen take this very file; the bare name returned above is looked up
    // along the loader's search path instead.
    return (executable.parent_path() / DesktopModule::FileName).string();
}

// Kept loaded to the end: the backend's objects and SDL's threads outlive any point to unload it.
DesktopModule::Factory Open(std::string& error) {
    const std::string path = ModulePath();
    // RTLD_NOW resolves the module's undefined functions here, so one that is missing fails with a
    // message now rather than at its first call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        error = "the desktop backend " + path + " could not be loaded (" + (why ? why : "unknown") +
                "), so no window can be made";
        return nullptr;
    }
    auto factory = reinterpret_cast<DesktopModule::Factory>(dlsym(module, DesktopModule::EntryPoint));
    if (factory == nullptr) {
        error = "the desktop backend " + path + " has no " + DesktopModule::EntryPoint + ", so no window can be made";
    }
    return factory;
}

} // namespace

void DesktopModule::Provide(Factory factory) { Provided() = factory; }

std::unique_ptr<DesktopHost> DesktopModule::Create(std::string& error) {
    Factory factory = Provided();
    if (factory == nullptr) {
        factory = Open(error);
    }
    return std::unique_ptr<DesktopHost>(factory ? factory() : nullptr);
}

} // namespace engine
