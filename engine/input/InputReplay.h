#pragma once

#include "engine/input/InputBackend.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputTimeline.h"

#include <memory>

namespace engine {
class Engine;

// Plays an input script over a device's own input (none, headless): each frame the device's
// changes come first, then the script's due at that frame, so within a frame the script has the
// last word and afterwards the device can take over again. Fractions of the screen are taken
// from the screen's size when their change is played.
class InputReplay final : public InputBackend {
public:
    InputReplay(const InputScript& script, std::shared_ptr<InputBackend> device);

    // Feeds the engine's input from a new replay over the device, in the input system's place.
    static std::shared_ptr<InputReplay> Attach(Engine& engine, const InputScript& script,
                                               std::shared_ptr<InputBackend> device);

    void Poll(InputFeed& feed) override;

private:
    std::shared_ptr<InputBackend> _device;
    InputTimeline _timeline;
    int _frame = 0; // the frame being played
};

} // namespace engine
