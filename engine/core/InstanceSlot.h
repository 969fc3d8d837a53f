#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

#include <optional>
#include <string>

namespace engine {

// What a singleton does when a second instance registers.
enum class SecondInstance {
    Replace,          // the newcomer becomes the instance
    KeepFirst,        // the first stays; the newcomer stays too, inert
    DestroyComponent, // the first stays; the newcomer's component is destroyed
    DestroyObject,    // the first stays; the newcomer's whole object is destroyed
};

// A singleton's answer to a second instance: the rule, and what it logs (nothing without a
// level). The message has the newcomer's object as context; NameFirstToo adds "and here" with
// the first instance's.
struct SecondInstancePolicy {
    // Silent.
    SecondInstancePolicy(SecondInstance rule = SecondInstance::Replace) : Rule(rule) {}
    SecondInstancePolicy(SecondInstance rule, LogLevel level, std::string message, bool nameFirstToo = false)
        : Rule(rule), Level(level), Message(std::move(message)), NameFirstToo(nameFirstToo) {}

    SecondInstance Rule;
    std::optional<LogLevel> Level;
    std::string Message;
    bool NameFirstToo = false;
};

// The static "Instance" of a singleton component: a weak handle that clears only when the
// instance it holds is the one going away. Each singleton declares its policy once, with its
// slot:
//
//     static inline InstanceSlot<Hill> _instance{{SecondInstance::Replace, LogLevel::Error, "More than one Hill"}};
template <class T>
class InstanceSlot final : public StaticReset {
public:
    explicit InstanceSlot(SecondInstancePolicy policy = {}) : _policy(std::move(policy)) {}

    T* Get() const { return _instance.Get(); }
    T* operator->() const { return _instance.operator->(); }
    explicit operator bool() const { return static_cast<bool>(_instance); }
    const Ref<T>& Handle() const { return _instance; }

    // True when the newcomer is now the instance; false when the rule kept the first, and the
    // newcomer should do nothing more.
    bool Register(T& newcomer) {
        if (!_instance || _instance.Get() == &newcomer) {
            _instance = Ref<T>(&newcomer);
            return true;
        }
        if (_policy.Level) {
            Logger::Instance().Write(*_policy.Level, _policy.Message, newcomer.GetObject().Name());
            if (_policy.NameFirstToo) {
                Logger::Instance().Write(*_policy.Level, "and here", _instance->GetObject().Name());
            }
        }
        switch (_policy.Rule) {
        case SecondInstance::Replace: _instance = Ref<T>(&newcomer); return true;
        case SecondInstance::KeepFirst: return false;
        case SecondInstance::DestroyComponent: World::Current().Destroy(&newcomer); return false;
        case SecondInstance::DestroyObject: World::Current().Destroy(&newcomer.GetObject()); return false;
        }
        return false;
    }

    void Clear(const T& leaving) {
        if (_instance.Get() == &leaving) {
            _instance.Reset();
        }
    }

    void ResetStatic() override { _instance.Reset(); }

private:
    SecondInstancePolicy _policy;
    Ref<T> _instance;
};

} // namespace engine
