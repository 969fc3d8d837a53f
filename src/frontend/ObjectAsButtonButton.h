#pragma once

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>

namespace squelbo {

class AnimatedSprite;

// A 3-D object that works as a button: picked by the world map's ray, highlighted while the
// cursor is over it, reporting a release over it.
class ObjectAsButtonButton {
public:
    enum class State { In = 0, Highlight = 1, Out = 2, Idle = 3 };

    // Makes the object pickable on that layer and finds its flip-book, at rest.
    void Initialise(int layer);
    void MakeInteractive(int layer);
    // `name` is the picked object's name, or "none". True on a release over the button.
    bool UpdateState(std::string_view name);
    void PopOut();
    void PopIn();
    void Highlight();
    bool IsIn() const { return CurrentState == State::In; }
    void ShouldPlayIdleAnim(bool play);
    // Switches the object's collider, so a hidden button cannot be picked.
    void Activate(bool active);

    // Its name is what picking compares.
    engine::Ref<engine::Object> ButtonObject;
    std::shared_ptr<engine::Template> AnimTemplate;
    std::string InAnimationName = "In";
    std::string OutAnimationName = "Out";
    std::string IdleAnimationName = "Active";
    State CurrentState = State::In;

    template <engine::FieldListOf<ObjectAsButtonButton> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ButtonObject);
        ENGINE_FIELD_AS_IS(fields, AnimTemplate);
        ENGINE_FIELD(fields, InAnimationName);
        ENGINE_FIELD(fields, OutAnimationName);
        ENGINE_FIELD(fields, IdleAnimationName);
    }

private:
    AnimatedSprite* FindSprite() const;
    void AnimateIn();
    void AnimateOut();
    void AnimateIdle();
    void PlayIfHeld(std::string_view name);

    engine::Ref<AnimatedSprite> _spriteAnimation;
    bool _shouldPlayIdleAnim = false;
};

} // namespace squelbo
