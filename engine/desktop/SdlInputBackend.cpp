/*
 * Turns SDL events into input reports in two steps. Handle translates an event at once, updating
 * the held keys, pads and finger slots, and appends a closure to _pending; Poll later runs those
 * closures in order on the feed and empties the list. Axes and "Fire" take a detour: keys and pads
 * only change stored state, from which ReportVirtualInputs works out the combined values and
 * queues those that differ from the last ones queued. Handle and Poll share this state without a
 * lock, so both belong on one thread.
 */
#include "engine/desktop/SdlInputBackend.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::desktop {
namespace {

// SDL's controllers, opened per device and closed per instance. The subsystem is started here
// so the backend works whatever the platform loop initialised.
class SdlControllers final : public SdlInputBackend::Controllers {
public:
    SdlControllers() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            LogInfo(std::string("Game controllers are unavailable: ") + SDL_GetError());
            return;
        }
        // SDL counts subsystem starts, so the destructor may quit only when this start succeeded;
        // an extra quit could end a start made elsewhere.
        _started = true;
        // Nothing is opened here. Pads that are already plugged in arrive as device-added events,
        // like those plugged in later.
        if (SDL_NumJoysticks() == 0) {
            LogInfo("No joypad connected");
        }
    }

    ~SdlControllers() override {
        // Controllers have to be closed while the subsystem still runs. The backend closes its own
        // pads before this object goes, so the loop only catches what is left.
        for (const auto& [id, controller] : _open) {
            SDL_GameControllerClose(controller);
        }
        if (_started) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    }

    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    // A device index is a position in SDL's current list and shifts as devices come and go, so it
    // is used for this one call and everything later goes by the instance id.
    std::optional<std::int32_t> Open(int deviceIndex) override {
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        if (controller == nullptr) {
            return std::nullopt;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (!_open.emplace(id, controller).second) {
            // Already open: SDL counted one more reference, which only this close gives back.
            SDL_GameControllerClose(controller);
        }
        return id;
    }

    std::string Name(std::int32_t instanceId) override {
        const auto found = _open.find(instanceId);
        // SDL may have no name for a controller, and building a std::string from null is
        // undefined, so both an unknown id and a nameless pad get the general name.
        const char* name = found == _open.end() ? nullptr : SDL_GameControllerName(found->second);
        return name != nullptr ? name : "Game controller";
    }

    // An id that is not open is ignored, so closing the same id twice releases its handle once.
    void Close(std::int32_t instanceId) override {
        const auto found = _open.find(instanceId);
        if (found == _open.end()) {
            return;
        }
        SDL_GameControllerClose(found->second);
        _open.erase(found);
    }

private:
    std::map<SDL_JoystickID, SDL_GameController*> _open;
    bool _started = false;
};

// One physical key and the code it is reported as. KeyCode::None marks a key that is tracked as
// held for the virtual axes but never reported as a key.
struct KeyBinding {
    SDL_Scancode Scancode;
    KeyCode Key;
};

// Scancodes, so that WASD stays where it is on any keyboard layout.
constexpr std::array KeyBindings{
    KeyBinding{SDL_SCANCODE_ESCAPE, KeyCode::Escape},     KeyBinding{SDL_SCANCODE_SPACE, KeyCode::Space},
    KeyBinding{SDL_SCANCODE_RETURN, KeyCode::Return},     KeyBinding{SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    KeyBinding{SDL_SCANCODE_LEFT, KeyCode::LeftArrow},    KeyBinding{SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    KeyBinding{SDL_SCANCODE_UP, KeyCode::UpArrow},        KeyBinding{SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    KeyBinding{SDL_SCANCODE_W, KeyCode::None},            KeyBinding{SDL_SCANCODE_A, KeyCode::None},
    KeyBinding{SDL_SCANCODE_S, KeyCode::None},            KeyBinding{SDL_SCANCODE_D, KeyCode::None},
};

// Each of these must also stand in KeyBindings: HandleKey records only bound keys as held, and
// FireHeld looks them up there.
constexpr std::array FireKeys{SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};

// Null for a key without a binding. The pointer leads into the constant table, so it stays valid.
const KeyBinding* FindBinding(SDL_Scancode scancode) {
    const auto found = std::find_if(KeyBindings.begin(), KeyBindings.end(),
                                    [scancode](const KeyBinding& binding) { return binding.Scancode == scancode; });
    return found == KeyBindings.end() ? nullptr : &*found;
}

// Whichever source is pushed further wins; ties keep the first.
float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// The range is lopsided: -32768 / 32767 comes out just below -1, and the clamp brings it back.
float AxisValue(Sint16 value) { return std::clamp(static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX, -1.0f, 1.0f); }

// A radial dead zone keeps diagonals round; rescaling past it avoids a jump from 0 to 0.2.
Vector2 ShapeStick(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    // This also catches a centred stick, whose length of 0 would otherwise be a divisor below.
    if (length <= SdlInputBackend::StickDeadZone) {
        return {};
    }
    constexpr float zone = SdlInputBackend::StickDeadZone;
    // A stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5 and so reads (0.5, 0). A corner at (1, 1)
    // has length 1.41; the cap at 1 turns it into about (0.71, 0.71).
    const float shaped = std::min(1.0f, (length - zone) / (1 - zone));
    return {x * shaped / length, y * shaped / length};
}

// SDL numbers the middle button before the right one, while the feed wants right as 1 and middle
// as 2. Further buttons have no index, and their events are dropped.
std::optional<int> MouseButtonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return std::nullopt;
    }
}

} // namespace

SdlInputBackend::SdlInputBackend() : SdlInputBackend(std::make_unique<SdlControllers>()) {}

SdlInputBackend::SdlInputBackend(std::unique_ptr<Controllers> controllers) : _controllers(std::move(controllers)) {}

SdlInputBackend::~SdlInputBackend() {
    // The pads are closed in the body because _controllers is still alive here; members are
    // destroyed after it.
    for (const auto& [id, pad] : _pads) {
        _controllers->Close(id);
    }
}

std::shared_ptr<SdlInputBackend> SdlInputBackend::Attach(Engine& engine) {
    // The caller gets the same backend the input system was given, and needs it to pass on SDL
    // events and the window size. Until SetWindowSize is called the window counts as 1 by 1, which
    // puts every touch at (0, 0).
    auto backend = std::make_shared<SdlInputBackend>();
    engine.AddSystem(std::make_shared<InputSystem>(backend));
    return backend;
}

void SdlInputBackend::SetWindowSize(int width, int height) {
    // At least 1, so that the last pixel's index, size - 1, never turns negative when a window
    // reports a size of 0.
    _width = std::max(1, width);
    _height = std::max(1, height);
}

void SdlInputBackend::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        HandleMouseMotion(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event);
        break;
    // The two device events use the same field differently: added carries a device index, removed
    // an instance id.
    case SDL_CONTROLLERDEVICEADDED:
        HandleControllerAdded(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        HandleControllerRemoved(event.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        HandleControllerAxis(event);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        HandleControllerButton(event);
        break;
    default:
        break;
    }
}

void SdlInputBackend::Poll(InputFeed& feed) {
    // Every report is replayed, not just the latest state, so a press and release between two
    // polls both arrive. A report must not cause an event to be handled here, since growing
    // _pending would break the loop.
    for (const Report& report : _pending) {
        report(feed);
    }
    _pending.clear();
}

void SdlInputBackend::HandleMouseMotion(const SDL_Event& event) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const Vector2 position = MouseToPixels(event.motion.x, event.motion.y);
    // The position is captured by value, because the event is gone by the time Poll runs the
    // report.
    _pending.emplace_back([position](InputFeed& feed) { feed.OnMouseMove(position); });
}

void SdlInputBackend::HandleMouseButton(const SDL_Event& event) {
    const std::optional<int> button = MouseButtonIndex(event.button.button);
    if (event.button.which == SDL_TOUCH_MOUSEID || !button) {
        return;
    }
    // A click may come before any motion, e.g. the first one after the window gains focus.
    const Vector2 position = MouseToPixels(event.button.x, event.button.y);
    const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
    _pending.emplace_back([position, button = *button, pressed](InputFeed& feed) {
        feed.OnMouseMove(position);
        feed.OnMouseButton(button, pressed);
    });
}

void SdlInputBackend::HandleKey(const SDL_Event& event) {
    const KeyBinding* binding = FindBinding(event.key.keysym.scancode);
    // Auto-repeat sends further key-downs while a key is held; they change nothing and are dropped
    // along with unbound keys.
    if (event.key.repeat != 0 || binding == nullptr) {
        return;
    }
    const bool pressed = event.type == SDL_KEYDOWN;
    if (pressed) {
        _keysHeld.insert(binding->Scancode);
    } else {
        _keysHeld.erase(binding->Scancode);
    }
    // W, A, S and D end here without a key report and show up only through the axes below.
    if (binding->Key != KeyCode::None) {
        _pending.emplace_back([key = binding->Key, pressed](InputFeed& feed) { feed.OnKey(key, pressed); });
    }
    // Called after _keysHeld has changed, since it reads that set. For Space the feed thus gets
    // the key first and then "Fire".
    ReportVirtualInputs();
}

void SdlInputBackend::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // Touches SDL makes up from the mouse: the mouse itself is already reported.
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    // Finger ids are told apart per touch device, so the pair of both ids is the key.
    const auto key = std::make_pair(std::int64_t{finger.touchId}, std::int64_t{finger.fingerId});
    const Vector2 position = TouchToPixels(finger.x, finger.y);
    if (event.type == SDL_FINGERUP) {
        const auto found = _fingers.find(key);
        if (found == _fingers.end()) {
            return;
        }
        // The slot is copied into the report before the entry is erased. The number is free again
        // at once, and a new finger that takes it is queued behind this Ended.
        _pending.emplace_back([id = found->second, position](InputFeed& feed) {
            feed.OnTouch(id, TouchPhase::Ended, position);
        });
        _fingers.erase(found);
        return;
    }
    const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began : TouchPhase::Moved;
    // FingerSlot runs while the closure is being built, not when it is replayed, so slots are
    // handed out in event order. A motion from a finger not seen before gets a slot too.
    _pending.emplace_back([id = FingerSlot(key.first, key.second), phase, position](InputFeed& feed) {
        feed.OnTouch(id, phase, position);
    });
}

void SdlInputBackend::HandleControllerAdded(int deviceIndex) {
    const std::optional<std::int32_t> id = _controllers->Open(deviceIndex);
    if (!id) {
        // Copied straight away, as later SDL calls can replace the error text.
        const std::string reason = SDL_GetError();
        LogWarning("Could not open the game controller at index " + std::to_string(deviceIndex) +
                   (reason.empty() ? "" : ": " + reason));
        return;
    }
    if (_pads.contains(*id)) {
        return; // announced twice, e.g. once at start-up and once on hot-plug
    }
    std::string name = _controllers->Name(*id);
    LogInfo("Joypad connected: " + name);
    // The pad keeps a copy of the name for the disconnect report, so the move into the closure has
    // to come after it.
    _pads.emplace(*id, Pad{.Name = name});
    _pending.emplace_back([name = std::move(name)](InputFeed& feed) { feed.OnJoypadConnected(name); });
}

void SdlInputBackend::HandleControllerRemoved(std::int32_t instanceId) {
    const auto found = _pads.find(instanceId);
    if (found == _pads.end()) {
        return;
    }
    LogInfo("Joypad disconnected: " + found->second.Name);
    // The name is copied out before the pad that owns it is erased, and the pad is erased before
    // ReportVirtualInputs so that its stick and buttons no longer count.
    _pending.emplace_back([name = found->second.Name](InputFeed& feed) { feed.OnJoypadDisconnected(name); });
    _pads.erase(found);
    _controllers->Close(instanceId);
    ReportVirtualInputs(); // whatever it held lets go
}

void SdlInputBackend::HandleControllerAxis(const SDL_Event& event) {
    const auto found = _pads.find(event.caxis.which);
    if (found == _pads.end()) {
        return;
    }
    Pad& pad = found->second;
    const float value = AxisValue(event.caxis.value);
    switch (event.caxis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        // Raw values are stored. The dead zone is applied in CurrentAxes, because it depends on x
        // and y together while SDL sends one axis per event.
        pad.StickX = value;
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        pad.StickY = -value; // SDL's y points down
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        pad.LeftTrigger = std::max(0.0f, value);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        pad.RightTrigger = std::max(0.0f, value);
        break;
    // Other axes, such as the right stick, drive nothing, so no recalculation is needed.
    default:
        return;
    }
    ReportVirtualInputs();
}

void SdlInputBackend::HandleControllerButton(const SDL_Event& event) {
    const auto found = _pads.find(event.cbutton.which);
    if (found == _pads.end() || event.cbutton.button != SDL_CONTROLLER_BUTTON_A) {
        return;
    }
    found->second.South = event.type == SDL_CONTROLLERBUTTONDOWN;
    ReportVirtualInputs();
}

Vector2 SdlInputBackend::MouseToPixels(int x, int y) const {
    // SDL counts rows from the top. In a window 600 high, row 0 becomes 599 and row 599 becomes 0.
    return {static_cast<float>(x), static_cast<float>(_height - 1 - y)};
}

// SDL spreads 0..1 over the window's first to last pixel.
Vector2 SdlInputBackend::TouchToPixels(float x, float y) const {
    // In an 800 by 600 window a touch at (0.5, 0) becomes (399.5, 599), so the top edge matches
    // the mouse's top row.
    return {x * static_cast<float>(_width - 1), (1 - y) * static_cast<float>(_height - 1)};
}

int SdlInputBackend::FingerSlot(std::int64_t touchId, std::int64_t fingerId) {
    const auto key = std::make_pair(touchId, fingerId);
    if (const auto found = _fingers.find(key); found != _fingers.end()) {
        return found->second;
    }
    // SDL's finger ids grow without bound; the game gets the smallest id not in use.
    int slot = 0;
    // With slots 0 and 2 taken the loop stops at 1. It always ends, as the map holds finitely many
    // slots.
    while (std::any_of(_fingers.begin(), _fingers.end(), [slot](const auto& entry) { return entry.second == slot; })) {
        ++slot;
    }
    _fingers.emplace(key, slot);
    return slot;
}

SdlInputBackend::Axes SdlInputBackend::CurrentAxes() const {
    const auto held = [this](SDL_Scancode scancode) { return _keysHeld.contains(scancode) ? 1.0f : 0.0f; };
    // Opposite keys of one cluster cancel; between clusters the arrows win, as the input state
    // reads the arrows itself.
    Axes axes;
    // Right and A together give 1 against -1, a tie that keeps the arrows' 1. Left, Right and D
    // together give 0 against 1, so D wins.
    axes.Horizontal =
        Stronger(held(SDL_SCANCODE_RIGHT) - held(SDL_SCANCODE_LEFT), held(SDL_SCANCODE_D) - held(SDL_SCANCODE_A));
    axes.Vertical =
        Stronger(held(SDL_SCANCODE_UP) - held(SDL_SCANCODE_DOWN), held(SDL_SCANCODE_W) - held(SDL_SCANCODE_S));
    for (const auto& [id, pad] : _pads) {
        const Vector2 stick = ShapeStick(pad.StickX, pad.StickY);
        // Each axis picks its strongest source by itself, so Horizontal may come from a key and
        // Vertical from a stick. A held key is already at full strength, and a stick can at best
        // tie with it.
        axes.Horizontal = Stronger(axes.Horizontal, stick.x);
        axes.Vertical = Stronger(axes.Vertical, stick.y);
        axes.Trigger = std::max({axes.Trigger, pad.LeftTrigger, pad.RightTrigger});
    }
    return axes;
}

// One source is enough, so letting go of Space while a pad's button is down queues no release.
bool SdlInputBackend::FireHeld() const {
    const bool key = std::any_of(FireKeys.begin(), FireKeys.end(),
                                 [this](SDL_Scancode scancode) { return _keysHeld.contains(scancode); });
    return key || std::any_of(_pads.begin(), _pads.end(), [](const auto& entry) { return entry.second.South; });
}

void SdlInputBackend::ReportVirtualInputs() {
    const Axes axes = CurrentAxes();
    const auto report = [this](std::string_view name, float value, float& reported) {
        // Exact comparison is enough: unchanged keys and pads give exactly the same value again.
        if (value == reported) {
            return;
        }
        // Remembered when queued, not when polled, so two changes between polls are both compared
        // with the right predecessor.
        reported = value;
        // The closure keeps only a view of the name, so callers must pass names that outlive the
        // queue, as the constants below do.
        _pending.emplace_back([name, value](InputFeed& feed) { feed.OnAxis(name, value); });
    };
    report(AxisHorizontal, axes.Horizontal, _reportedAxes.Horizontal);
    report(AxisVertical, axes.Vertical, _reportedAxes.Vertical);
    report(AxisTrigger, axes.Trigger, _reportedAxes.Trigger);
    const bool fire = FireHeld();
    if (fire != _reportedFire) {
        _reportedFire = fire;
        _pending.emplace_back([fire](InputFeed& feed) { feed.OnButton(ButtonFire, fire); });
    }
}

} // namespace engine::desktop
