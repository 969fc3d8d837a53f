#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace engine {

class WidgetCamera;

enum class WidgetSide { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

// Keeps its object at a side of the screen as the widget camera sees it, whatever the screen's
// size: the side's point, moved by a fraction of the screen size and then by whole pixels.
class WidgetAnchor : public Component {
public:
    WidgetSide Side = WidgetSide::Center;
    Vector2 RelativeOffset; // fractions of the screen's width and height
    Vector2 PixelOffset;

    template <engine::FieldListOf<WidgetAnchor> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Side);
        ENGINE_FIELD(fields, RelativeOffset);
        ENGINE_FIELD(fields, PixelOffset);
    }

    void SetSide(WidgetSide side) { Side = side; }

    // The screen pixel the object is placed on.
    Vector2 ScreenPoint() const;
    // Moves the object there now; its depth (z) is kept. Does nothing without a widget camera.
    void Place();

    void OnStart() override { Place(); }
    // Late, so layout changes made by frame calls are in place before rendering.
    void OnLateFrame() override { Place(); }

private:
    const WidgetCamera* _camera = nullptr;
    std::uint64_t _cameraChanges = 0;
    // Where the object was last put, and the transform stamp observed then: while neither the
    // point nor the transform (or a parent, or the parent itself) changed, the object is still
    // there and its camera is still the one found.
    Vector2 _placedAt;
    std::uint64_t _stamp = 0;
    bool _known = false;
};

} // namespace engine
