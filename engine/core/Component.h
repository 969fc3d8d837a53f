#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <functional>
#include <new>
#include <string_view>
#include <type_traits>

namespace engine {

class Object;
class Transform;
class Collider;

// Base of every behaviour attached to an object. The engine calls the virtual callbacks below;
// every one is optional. Overrides stay public so the engine can tell which ones a type has.
class Component : public RefTarget {
public:
    ~Component() override;

    Object& GetObject() const { return *_object; }
    // Kept beside the object pointer, so that moving an object's transform reads no more of the object.
    Transform& GetTransform() const { return *_transform; }
    template <class T>
    T* GetComponent() const;

    bool Enabled() const { return _enabled; }
    // Calls OnEnable or OnDisable at once when the object is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return _started; }
    const ComponentType& Type() const { return *_type; }
    Ref<Component> Self() const { return Ref<Component>(const_cast<Component*>(this)); }

    // Routines run to their first wait at once; they stop when the object deactivates or this
    // component is destroyed (not when it is only disabled).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    // Calls fn in the routine phase of the first later frame whose time has reached now + delay.
    void Invoke(std::function<void()> fn, float delaySeconds);
    void CancelInvokes();
    bool IsInvoking() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    // The program is about to quit; the world is still whole (see Engine::NotifyAppQuit).
    virtual void OnAppQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnClick() {}
    virtual void OnPress(bool /*pressed*/) {}
    virtual void OnMessage(std::string_view /*name*/) {}
    virtual void OnDebugGui() {}

    // Components of one size come from one chunk pool, in the order they are made, so that a
    // phase calling them walks memory in order.
    static void* operator new(std::size_t size);
    static void operator delete(void* component, std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* component, std::size_t size, std::align_val_t alignment);

protected:
    Component() = default;

private:
    friend class World;
    friend class Object;
    // The flags first: they fill the room the base leaves, keeping a small component on one cache line.
    bool _enabled = true;
    bool _created = false;       // OnCreate delivered
    bool _enableNotified = false; // OnEnable delivered and not yet matched by OnDisable
    bool _started = false;
    bool _startQueued = false;
    bool _destroyDone = false;
    bool _freeing = false; // in the world's free pass, so its lists drop it without a lookup
    bool _listed = false;  // called by its phases: enabled, active and started
    bool _inLists = false; // has its place in its phases' lists, listed or waiting to be dropped
    Object* _object = nullptr;
    Transform* _transform = nullptr;
    const ComponentType* _type = nullptr;
    std::uint64_t _sequence = 0;
};

namespace detail {
template <class T, class M>
constexpr bool Overrides(M T::*) {
    return !std::is_same_v<T, Component>;
}
} // namespace detail

// Which frame-loop callbacks T declares (directly or through a base other than Component).
// A callback hidden from here (declared non-public) counts as declared, which is only slower.
template <class T>
constexpr std::uint32_t CallbackMaskOf() {
    std::uint32_t mask = 0;
    if constexpr (requires { &T::OnFrame; }) {
        mask |= detail::Overrides(&T::OnFrame) ? CallbackFrame : 0u;
    } else {
        mask |= CallbackFrame;
    }
    if constexpr (requires { &T::OnFixedStep; }) {
        mask |= detail::Overrides(&T::OnFixedStep) ? CallbackFixedStep : 0u;
    } else {
        mask |= CallbackFixedStep;
    }
    if constexpr (requires { &T::OnLateFrame; }) {
        mask |= detail::Overrides(&T::OnLateFrame) ? CallbackLateFrame : 0u;
    } else {
        mask |= CallbackLateFrame;
    }
    if constexpr (requires { &T::OnAppPause; }) {
        mask |= detail::Overrides(&T::OnAppPause) ? CallbackAppPause : 0u;
    } else {
        mask |= CallbackAppPause;
    }
    if constexpr (requires { &T::OnDebugGui; }) {
        mask |= detail::Overrides(&T::OnDebugGui) ? CallbackDebugGui : 0u;
    } else {
        mask |= CallbackDebugGui;
    }
    if constexpr (requires { &T::OnAppQuit; }) {
        mask |= detail::Overrides(&T::OnAppQuit) ? CallbackAppQuit : 0u;
    } else {
        mask |= CallbackAppQuit;
    }
    return mask;
}

template <class T>
ComponentType& ComponentTypeOf() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static ComponentType type = [] {
        ComponentType made{std::type_index(typeid(T))};
        made.Name = DemangledName(typeid(T));
        made.Callbacks = CallbackMaskOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            made.Create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        return made;
    }();
    return type;
}

} // namespace engine
