#pragma once

#include "ui/UISpriteAnimationObject.h"
#include "ui/UISpriteFrameList.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <string>

namespace squelbo {

// A widget sprite's frame-list animation switched by its widget: enabling, a click, a press
// and a release each start their own animation when it has frames, and otherwise leave the one
// playing alone.
class UISpriteAnimationOnEvent final : public engine::Component {
public:
    UISpriteAnimationObject OnEnableAnimation;
    UISpriteAnimationObject OnClickAnimation;
    UISpriteAnimationObject OnPressAnimation;
    UISpriteAnimationObject OnReleaseAnimation;
    std::string Prefix;

    template <engine::FieldListOf<UISpriteAnimationOnEvent> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_KEY(fields, OnEnableAnimation, "_OnEnable");
        ENGINE_FIELD_KEY(fields, OnClickAnimation, "_OnClick");
        ENGINE_FIELD_KEY(fields, OnPressAnimation, "_OnPress");
        ENGINE_FIELD_KEY(fields, OnReleaseAnimation, "_OnRelease");
        ENGINE_FIELD(fields, Prefix);
    }

    void OnEnable() override;
    void OnClick() override;
    void OnPress(bool pressed) override;
    void OnFrame() override;

    void PlayOnEnableAnim();
    // Makes the release animation current even when it has no frames, which stops the sprite.
    void PlayOnReleaseAnim();

    // The in-run pause button asks this so a finger on it does not also steer the ball.
    bool IsPressedDown() const { return _current == &OnPressAnimation; }

    const UISpriteAnimationObject* CurrentAnimation() const { return _current; }
    const UISpriteFrameList& Frames() const { return _frames; }

private:
    void PlayIfItHasFrames(const UISpriteAnimationObject& animation);
    void Play(const UISpriteAnimationObject& animation);

    const UISpriteAnimationObject* _current = nullptr;
    UISpriteFrameList _frames;
};

} // namespace squelbo
