#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

#include <string>

namespace engine {

// What a singleton does when a second instance registers.
enum class SecondInstance {
    LogErrorAndReplace,
    LogInfoAndReplace,
    ReplaceSilently,
    KeepFirst, // the newcomer's component is destroyed
};

// The static "Instance" of a singleton component: a weak handle that clears only when the
// instance it holds is the one going away.
template <class T>
class InstanceSlot final : public StaticReset {
public:
    InstanceSlot() = default;

    T* Get() const { return _instance.Get(); }
    T* operator->() const { return _instance.operator->(); }
    explicit operator bool() const { return static_cast<bool>(_instance); }
    const Ref<T>& Handle() const { return _instance; }

    // True when the newcomer became the instance. The message is logged with the newcomer's
    // object as context.
    bool Register(T& newcomer, SecondInstance policy, const std::string& message) {
        if (_instance && _instance.Get() != &newcomer) {
            switch (policy) {
            case SecondInstance::LogErrorAndReplace: Write(LogLevel::Error, message, newcomer); break;
            case SecondInstance::LogInfoAndReplace: Write(LogLevel::Info, message, newcomer); break;
            case SecondInstance::ReplaceSilently: break;
            case SecondInstance::KeepFirst:
                if (!message.empty()) {
                    Write(LogLevel::Info, message, newcomer);
                }
                World::Current().Destroy(&newcomer);
                return false;
            }
        }
        _instance = Ref<T>(&newcomer);
        return true;
    }

    void Clear(const T& leaving) {
        if (_instance.Get() == &leaving) {
            _instance.Reset();
        }
    }

    void ResetStatic() override { _instance.Reset(); }

private:
    static void Write(LogLevel level, const std::string& message, const T& newcomer) {
        Logger::Instance().Write(level, message, newcomer.GetObject().Name());
    }
    Ref<T> _instance;
};

} // namespace engine
