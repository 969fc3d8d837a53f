#include "engine/widgets/WidgetSystem.h"

#include "engine/core/Object.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetInput.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

bool Reachable(const Object* object) {
    return object != nullptr && object->ActiveInHierarchy() && !object->IsPendingDestroy();
}

// Over handles, so a handler that destroys or adds components does not upset the walk.
template <class F>
void SendToAll(Object& object, F&& send) {
    std::vector<Ref<Component>> components;
    components.reserve(object.Components().size());
    for (const auto& component : object.Components()) {
        components.emplace_back(component.get());
    }
    for (const Ref<Component>& handle : components) {
        Component* component = handle.Get();
        if (component != nullptr && !component->IsPendingDestroy()) {
            send(*component);
        }
    }
}

} // namespace

Object* WidgetSystem::HitAt(Vector2 screen) {
    for (const WidgetCamera* camera : WidgetCamera::Active()) {
        if (Object* hit = camera->Raycast(screen)) {
            return hit;
        }
    }
    return nullptr;
}

void WidgetSystem::OnWidgetDispatch() {
    // Destroyed or deactivated while held: that press is over without a release message.
    if (!Reachable(_pressed.Get())) {
        _pressed.Reset();
    }
    if (!WidgetInput::HasPointerSource()) {
        return;
    }
    const WidgetPointer pointer = WidgetInput::Read();
    if (pointer.Down) {
        _pressed = Ref<Object>(HitAt(pointer.Position));
        if (Object* pressed = _pressed.Get()) {
            SendToAll(*pressed, [](Component& component) { component.OnPress(true); });
        }
    }
    if (pointer.Up) {
        Release(pointer.Position);
    }
}

void WidgetSystem::Release(Vector2 screen) {
    Object* pressed = std::exchange(_pressed, Ref<Object>{}).Get();
    if (!Reachable(pressed)) {
        return;
    }
    // Decided before the press handlers run, so a button that shrinks on release still clicks.
    const bool click = HitAt(screen) == pressed;
    const Ref<Object> handle(pressed);
    SendToAll(*pressed, [](Component& component) { component.OnPress(false); });
    if (click && Reachable(handle.Get())) {
        SendToAll(*pressed, [](Component& component) { component.OnClick(); });
    }
}

} // namespace engine
