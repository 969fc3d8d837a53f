#pragma once

#include "engine/core/Component.h"

namespace engine {

// The top of a widget tree: content is laid out for a virtual height and scaled to the screen.
class WidgetRoot : public Component {
public:
    float _VirtualHeight = 720;

    float VirtualHeight() const { return _VirtualHeight; }
    void SetVirtualHeight(float height) { _VirtualHeight = height; }
    // Screen pixels per virtual unit: ScreenHeight / virtual height (1 for a height <= 0).
    float Scale() const;

    // Sends "OnLocalize" to every component of the active objects of this tree, so labels pick
    // up a new language.
    void Localize();
};

} // namespace engine
