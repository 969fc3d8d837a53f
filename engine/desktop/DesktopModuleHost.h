#pragma once

#include "engine/desktop/DesktopBackend.h"
#include "engine/modules/DesktopHost.h"

namespace engine::desktop {

// The desktop backend as a program sees it through DesktopHost, whether opened as a module or
// linked in.
class DesktopModuleHost final : public DesktopHost {
public:
    static DesktopHost* Create() { return new DesktopModuleHost(); }

    bool DisplayAvailable(std::string& reason) override;
    void StartSound() override { _backend.StartSound(); }
    void InstallServices() override;
    bool Install(Engine& engine, const WindowSettings& window) override;
    std::shared_ptr<InputBackend> Input() const override;
    void SetDrawOnlyCaptures(bool on) override;
    void CaptureNextFrame(std::string path) override;
    bool CaptureFailed() const override;

private:
    DesktopBackend _backend;
};

} // namespace engine::desktop
