#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace engine {

// The top of a widget tree: content is laid out for a virtual height (and, when set, a virtual
// width kept whole on narrower screens) and scaled to the screen.
class WidgetRoot : public Component {
public:
    float VirtualHeight = 720;
    float VirtualWidth = 0; // 0 or less: the height alone decides

    template <engine::FieldListOf<WidgetRoot> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, VirtualHeight);
        ENGINE_FIELD(fields, VirtualWidth);
    }

    void SetVirtualHeight(float height) { VirtualHeight = height; }
    // Screen pixels per virtual unit: ScreenHeight / virtual height (1 for a height <= 0), or less
    // when the screen is too narrow for the virtual width.
    float Scale() const;

    // Sends "OnLocalize" to every component of the active objects of this tree, so labels pick
    // up a new language.
    void Localize();
};

} // namespace engine
