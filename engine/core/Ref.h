#pragma once

#include "engine/core/RefTarget.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>

namespace engine {

[[noreturn]] void ThrowNullRef();

// Weak handle to an object or component: reads as none once its target is freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            _handle = static_cast<const RefTarget*>(target)->RefHandle();
        }
    }
    template <class U>
        requires std::derived_from<U, T>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (_handle.Generation == 0) {
            return nullptr;
        }
        return static_cast<T*>(RefTable::Instance().Resolve(_handle));
    }
    explicit operator bool() const { return Get() != nullptr; }
    // Dereferencing a dead handle throws, so the frame loop logs it instead of crashing.
    T* operator->() const {
        T* target = Get();
        if (target == nullptr) {
            ThrowNullRef();
        }
        return target;
    }
    T& operator*() const { return *operator->(); }

    RefTable::Handle Handle() const { return _handle; }
    void Reset() { _handle = {}; }

    // Identity of the handle (stable for hashing); a dead handle also compares equal to nullptr.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        const auto handle = other.Handle();
        return _handle.Slot == handle.Slot && _handle.Generation == handle.Generation;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    RefTable::Handle _handle;
};

// Converts a handle to a handle of a derived type; none when the target is not one.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& ref) {
    return Ref<To>(dynamic_cast<To*>(ref.Get()));
}

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        const auto handle = ref.Handle();
        return std::hash<std::uint64_t>{}((std::uint64_t(handle.Slot) << 32) | handle.Generation);
    }
};
