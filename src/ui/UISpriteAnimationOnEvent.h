#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace squelbo {

// A widget sprite's frame-list animation switched by its widget's enable, click, press and
// release. For now it plays no frames and only tells whether its widget is held down, which is
// what the in-run pause button is asked.
class UISpriteAnimationOnEvent final : public engine::Component {
public:
    void OnPress(bool pressed) override { _pressedDown = pressed; }

    bool IsPressedDown() const { return _pressedDown; }

    template <engine::FieldListOf<UISpriteAnimationOnEvent> F>
    static void Describe(F&) {}

private:
    bool _pressedDown = false;
};

} // namespace squelbo
