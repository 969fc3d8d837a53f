#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// The orthographic camera of the widget layer. Its object's position is the centre of the
// screen in widget units, looking along +z; one widget unit is ScreenHeight / virtual height
// pixels, so content laid out for the virtual height fills any screen's height. With a virtual
// width, a screen too narrow for it shrinks the units until that width fits across, so content
// laid out for both fits whole and centred on any shape.
class WidgetCamera : public Component {
public:
    float VirtualHeight = 720;
    float VirtualWidth = 0; // 0 or less: the height alone decides
    std::uint32_t EventMask = 1u << 13;
    int Depth = 0; // cameras of higher depth take the pointer first

    template <engine::FieldListOf<WidgetCamera> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, VirtualHeight);
        ENGINE_FIELD(fields, VirtualWidth);
        ENGINE_FIELD(fields, EventMask);
        ENGINE_FIELD(fields, Depth);
    }

    void SetEventMask(std::uint32_t mask) { EventMask = mask; }

    // Screen pixels per widget unit.
    float PixelsPerUnit() const;
    // The same for any virtual size on the current screen.
    static float PixelsPerUnit(float virtualHeight, float virtualWidth);
    // The widget-space point under a screen pixel, at the camera's depth.
    Vector3 ScreenToWidget(Vector2 screen) const;
    Vector2 WidgetToScreen(const Vector3& point) const;

    // The object whose enabled hit box, on an active object in the event mask, is under the
    // screen point: highest widget depth first, then nearest along +z, then the later one in
    // hierarchy order. Null when none.
    Object* Raycast(Vector2 screen) const;

    // The nearest widget camera on the object or an ancestor, else the first enabled one.
    static WidgetCamera* ForObject(const Object& object);
    // Rises whenever a widget camera is made, enabled, disabled or destroyed, so that a kept
    // ForObject answer is looked up again only then (or when the object changes parent).
    static std::uint64_t Changes() { return _changes; }
    // Enabled cameras on active objects, highest depth first (hierarchy order among equals).
    // The list is kept, so that a frame's call does not allocate, and the hierarchy is walked
    // again only when a widget camera was made, enabled, disabled or destroyed since.
    static const std::vector<WidgetCamera*>& Active();

    void OnCreate() override { ++_changes; }
    void OnEnable() override { ++_changes; }
    void OnDisable() override { ++_changes; }
    void OnDestroy() override { ++_changes; }

private:
    // Never reset, so that an answer kept from an earlier world cannot match.
    static inline std::uint64_t _changes = 0;
};

} // namespace engine
