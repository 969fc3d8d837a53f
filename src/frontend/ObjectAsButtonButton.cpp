/*
 * Runs a scene object as a button through a small state machine whose changes play flip-book
 * animations and sounds. The caller passes the picked object's name to UpdateState, which presses
 * on a release, highlights under the cursor and otherwise falls back to rest or the idle pulse.
 * Initialise has to come first, because it finds the sprite that the animations need. Without a
 * sprite the presses, highlights and their sounds still work, with nothing animated.
 */
#include "frontend/ObjectAsButtonButton.h"

#include "audio/InGameAudio.h"
#include "frontend/FrontendController.h"
#include "input/SquelboInput.h"
#include "ui/AnimatedSprite.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

namespace squelbo {

void ObjectAsButtonButton::Initialise(int layer) {
    MakeInteractive(layer);
    _spriteAnimation = engine::Ref<AnimatedSprite>(FindSprite());
    // Played directly and not through AnimateOut, so that setting up a button makes no release
    // sound.
    PlayIfHeld(OutAnimationName);
    CurrentState = State::Out;
}

void ObjectAsButtonButton::MakeInteractive(int layer) {
    if (engine::Object* object = ButtonObject.Get()) {
        FrontendController::MakeObjectInteractive(*object, layer);
    }
}

// A cloned flip-book draws with the button's own material, so its frames show on the button.
AnimatedSprite* ObjectAsButtonButton::FindSprite() const {
    engine::Object* object = ButtonObject.Get();
    if (object == nullptr) {
        return nullptr;
    }
    // Without a template the flip-book must sit on the button object itself; the result may be
    // null.
    if (AnimTemplate == nullptr || AnimTemplate->Root() == nullptr) {
        return object->GetComponent<AnimatedSprite>();
    }
    engine::Object* clone = engine::World::Current().Clone(*AnimTemplate->Root(), object).Get();
    AnimatedSprite* sprite = clone != nullptr ? clone->GetComponent<AnimatedSprite>() : nullptr;
    if (sprite != nullptr) {
        if (engine::Renderer* renderer = object->GetComponent<engine::Renderer>()) {
            sprite->SetMaterial(renderer->Material());
        }
    }
    return sprite;
}

bool ObjectAsButtonButton::UpdateState(std::string_view name) {
    const engine::Object* object = ButtonObject.Get();
    const bool over = object != nullptr && name == object->Name();
    // Tested before the highlight, so a release counts even if the button was never highlighted,
    // and also when it is already in.
    if (over && SquelboInput::CursorButtonUp(0)) {
        PopIn();
        return true;
    }
    if (over) {
        Highlight();
        return false;
    }
    switch (CurrentState) {
    case State::Highlight:
        AnimateOut();
        CurrentState = State::Out;
        break;
    case State::Out:
    case State::Idle: AnimateIdle(); break;
    // A pressed button stays in when the cursor leaves, until PopOut or a change of the idle
    // setting releases it.
    case State::In: break;
    }
    return false;
}

void ObjectAsButtonButton::PopOut() {
    if (CurrentState == State::Out) {
        return;
    }
    AnimateOut();
    CurrentState = State::Out;
}

// A highlighted button already shows its pressed-in frames.
void ObjectAsButtonButton::PopIn() {
    if (CurrentState == State::In) {
        return;
    }
    if (CurrentState != State::Highlight) {
        AnimateIn();
    }
    CurrentState = State::In;
}

void ObjectAsButtonButton::Highlight() {
    if (CurrentState != State::Out && CurrentState != State::Idle) {
        return;
    }
    AnimateIn();
    CurrentState = State::Highlight;
}

void ObjectAsButtonButton::ShouldPlayIdleAnim(bool play) {
    // Repeating the same value must do nothing, or a caller that sets it often would keep forcing
    // the state back to Out.
    if (play == _shouldPlayIdleAnim) {
        return;
    }
    _shouldPlayIdleAnim = play;
    // Leaves even a pressed or highlighted state without the release sound, and gives AnimateIdle
    // a state it accepts.
    CurrentState = State::Out;
    AnimateIdle();
    AnimatedSprite* sprite = _spriteAnimation.Get();
    if (sprite == nullptr) {
        return;
    }
    if (play) {
        sprite->PlayForward();
    } else {
        sprite->ShowFrame(0);
    }
}

void ObjectAsButtonButton::Activate(bool active) {
    const engine::Object* object = ButtonObject.Get();
    if (engine::Collider* collider = object != nullptr ? object->GetComponent<engine::Collider>() : nullptr) {
        collider->SetEnabled(active);
    }
}

void ObjectAsButtonButton::AnimateIn() {
    PlayIfHeld(InAnimationName);
    InGameAudio::PostAudioEvent("ButtonIn", InGameAudio::AudioType::SFX);
}

void ObjectAsButtonButton::AnimateOut() {
    PlayIfHeld(OutAnimationName);
    InGameAudio::PostAudioEvent("ButtonOut", InGameAudio::AudioType::SFX);
}

// The idle pulse waits for the press or release to finish, and never replaces a highlight.
void ObjectAsButtonButton::AnimateIdle() {
    if (!_shouldPlayIdleAnim || (CurrentState != State::In && CurrentState != State::Out)) {
        return;
    }
    AnimatedSprite* sprite = _spriteAnimation.Get();
    // When the last animation is still running the state stays as it was, so a later UpdateState
    // away from the button tries again.
    if (sprite == nullptr || !sprite->Finished() || !sprite->HasAnim(IdleAnimationName)) {
        return;
    }
    sprite->Play(IdleAnimationName);
    // Idle is not a state this method accepts, so the pulse is started once and not restarted by
    // each update.
    CurrentState = State::Idle;
}

void ObjectAsButtonButton::PlayIfHeld(std::string_view name) {
    AnimatedSprite* sprite = _spriteAnimation.Get();
    if (sprite != nullptr && sprite->HasAnim(name)) {
        sprite->Play(name);
    }
}

} // namespace squelbo
