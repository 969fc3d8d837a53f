#pragma once

#include "engine/input/InputBackend.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::desktop {

// Mouse, keyboard, touch and game controllers from SDL's event queue. The platform loop hands
// every input event to Handle; Poll passes on what changed since the last poll, in order.
// Arrows and WASD drive "Horizontal" and "Vertical" as the left stick does, Space, Return and
// the controller's south button are "Fire", either trigger is "Trigger". The primary touch's
// share of mouse button 0 comes from the input state, so SDL's own touch-to-mouse copies are
// dropped here.
class SdlInputBackend final : public InputBackend {
public:
    // Opening and naming controllers, apart so that tests need no device.
    class Controllers {
    public:
        virtual ~Controllers() = default;
        // The opened controller's instance id (what its events carry), or none on failure.
        virtual std::optional<std::int32_t> Open(int deviceIndex) = 0;
        virtual std::string Name(std::int32_t instanceId) = 0;
        virtual void Close(std::int32_t instanceId) = 0;
    };

    // Stick deflection below this radius reads as rest; beyond it the output starts from 0.
    static constexpr float StickDeadZone = 0.2f;

    SdlInputBackend();
    explicit SdlInputBackend(std::unique_ptr<Controllers> controllers);
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Adds an input system fed by a new SDL backend to the engine.
    static std::shared_ptr<SdlInputBackend> Attach(Engine& engine);

    // The window's size in the units of SDL's mouse events; y is flipped against the height.
    void SetWindowSize(int width, int height);
    void Handle(const SDL_Event& event);
    void Poll(InputFeed& feed) override;

private:
    struct Pad {
        std::string Name;
        float StickX = 0;
        float StickY = 0; // up positive
        float LeftTrigger = 0;
        float RightTrigger = 0;
        bool South = false;
    };

    struct Axes {
        float Horizontal = 0;
        float Vertical = 0;
        float Trigger = 0;
    };

    using Report = std::function<void(InputFeed&)>;

    void HandleMouseMotion(const SDL_Event& event);
    void HandleMouseButton(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleControllerAdded(int deviceIndex);
    void HandleControllerRemoved(std::int32_t instanceId);
    void HandleControllerAxis(const SDL_Event& event);
    void HandleControllerButton(const SDL_Event& event);

    Vector2 MouseToPixels(int x, int y) const;
    Vector2 TouchToPixels(float x, float y) const;
    int FingerSlot(std::int64_t touchId, std::int64_t fingerId);
    Axes CurrentAxes() const;
    bool FireHeld() const;
    // Queues the virtual axes and "Fire" when a key or pad change moved them.
    void ReportVirtualInputs();

    std::unique_ptr<Controllers> _controllers;
    std::map<std::int32_t, Pad> _pads;
    std::map<std::pair<std::int64_t, std::int64_t>, int> _fingers; // SDL touch and finger ids
    std::set<int> _keysHeld; // scancodes, only the ones this backend maps
    std::vector<Report> _pending;
    Axes _reportedAxes;
    bool _reportedFire = false;
    int _width = 1;
    int _height = 1;
};

} // namespace engine::desktop
