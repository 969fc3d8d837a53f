#pragma once

#include <functional>

namespace engine {

// Everything static that must start clean after a test's teardown (events, instance slots,
// game statics) registers here; the harness resets them all after destroying the world.
class StaticReset {
public:
    StaticReset();
    virtual ~StaticReset();
    StaticReset(const StaticReset&) = delete;
    StaticReset& operator=(const StaticReset&) = delete;

    virtual void ResetStatic() = 0;

    static void ResetAll();
};

// A reset registered as a function, for game statics that are not events or instance slots.
class StaticResetFunction final : public StaticReset {
public:
    explicit StaticResetFunction(std::function<void()> reset) : _reset(std::move(reset)) {}
    void ResetStatic() override { _reset(); }

private:
    std::function<void()> _reset;
};

} // namespace engine
