#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace engine {

// The top of a widget tree: content is laid out for a virtual height and scaled to the screen.
class WidgetRoot : public Component {
public:
    float VirtualHeight = 720;

    template <engine::FieldListOf<WidgetRoot> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, VirtualHeight);
    }

    void SetVirtualHeight(float height) { VirtualHeight = height; }
    // Screen pixels per virtual unit: ScreenHeight / virtual height (1 for a height <= 0).
    float Scale() const;

    // Sends "OnLocalize" to every component of the active objects of this tree, so labels pick
    // up a new language.
    void Localize();
};

} // namespace engine
