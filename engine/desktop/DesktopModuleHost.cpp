/*
 * Forwards the DesktopHost calls to one DesktopBackend, or to the free functions for the display
 * check and the services. The capture calls go straight to the renderer, which exists only once
 * Install has returned true.
 */
#include "engine/desktop/DesktopModuleHost.h"

#include "engine/desktop/DesktopDisplay.h"
#include "engine/desktop/DesktopServices.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/SdlInputBackend.h"

#include <utility>

namespace engine::desktop {

// The desktop:: prefix picks the free function; a bare name would find this method and recurse
// without end.
bool DesktopModuleHost::DisplayAvailable(std::string& reason) { return desktop::DisplayAvailable(reason); }

void DesktopModuleHost::InstallServices() { InstallDesktopServices(); }

bool DesktopModuleHost::Install(Engine& engine, const WindowSettings& window) {
    DesktopOptions options;
    options.Window = window;
    return _backend.Install(engine, options);
}

std::shared_ptr<InputBackend> DesktopModuleHost::Input() const { return _backend.Input(); }

void DesktopModuleHost::SetDrawOnlyCaptures(bool on) { _backend.Renderer()->SetDrawOnlyCaptures(on); }

void DesktopModuleHost::CaptureNextFrame(std::string path) { _backend.Renderer()->CaptureNextFrame(std::move(path)); }

bool DesktopModuleHost::CaptureFailed() const { return _backend.Renderer()->CaptureFailed(); }

} // namespace engine::desktop
