/*
 * Runs a popup panel through its clips as a small state machine stepped each frame. Show and Hide
 * only set the state and times; OnFrame starts the idle and out clips and finally switches the
 * panel off, while CloseNow skips straight to that end. Bind must come first, as it supplies the
 * panel and its animation.
 */
#include "tutorials/TutorialPopup.h"

#include "foundation/LegacyEngine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <string>

namespace squelbo {

void TutorialPopup::Bind(engine::Object* panel, std::string_view owner) {
    // Set even for a null panel, so a popup without one is not bound again at each show.
    _bound = true;
    _panelObject = engine::Ref<engine::Object>(panel);
    if (panel == nullptr) {
        return;
    }
    // Objects inactive at load have no live components until they are first switched on.
    LegacyEngine::SetActiveRecursively(*panel, true);
    _animation = engine::Ref<engine::Animation>(panel->GetComponentInChildren<engine::Animation>(true));
    // Off again, since binding must not put the popup on the screen.
    LegacyEngine::SetActiveRecursively(*panel, false);
    if (!_animation) {
        const std::string& scene = panel->SceneName();
        engine::Logger::Instance().Write(engine::LogLevel::Error,
                                         "Tutorial popup '" + panel->Name() + "'" +
                                             (scene.empty() ? "" : " in scene '" + scene + "'") +
                                             " has no clip animation; it shows and hides without clips",
                                         owner);
    }
}

void TutorialPopup::Show() {
    engine::Object* panel = _panelObject.Get();
    if (panel == nullptr) {
        return;
    }
    LegacyEngine::SetActiveRecursively(*panel, true);
    PlayClip(InClip);
    _state = State::On;
    _earliestHideTime = engine::Time::Now() + MinShowTime;
}

void TutorialPopup::Hide(float delay) {
    _state = State::WaitingToClose;
    _hideTime = engine::Time::Now() + delay;
}

void TutorialPopup::CloseNow() {
    if (_state == State::Off) {
        return;
    }
    // Only an active, enabled animation is stopped, and before its panel goes off.
    if (engine::Animation* animation = _animation.Get(); animation != nullptr && animation->IsActiveAndEnabled()) {
        animation->Stop();
    }
    LegacyEngine::SetActiveRecursively(_panelObject, false);
    _state = State::Off;
}

void TutorialPopup::OnFrame() {
    switch (_state) {
    case State::On:
        // Starts the idle clip once the In clip ends, and again whenever the idle clip itself runs
        // out.
        if (!ClipPlaying()) {
            PlayClip(IdleClip);
        }
        return;
    case State::WaitingToClose:
        // The later time wins. Shown at 10 and hidden at 10.2, it closes after 11 with no delay,
        // and after 13.2 with a delay of 3.
        if (engine::Time::Now() > std::max(_earliestHideTime, _hideTime)) {
            PlayClip(OutClip);
            _state = State::Closing;
        }
        return;
    case State::Closing:
        if (!ClipPlaying()) {
            LegacyEngine::SetActiveRecursively(_panelObject, false);
            _state = State::Off;
        }
        return;
    case State::Off: return;
    }
}

bool TutorialPopup::ClipPlaying() const {
    engine::Animation* animation = _animation.Get();
    return animation != nullptr && animation->IsActiveAndEnabled() && animation->IsPlaying();
}

void TutorialPopup::PlayClip(std::string_view name) {
    engine::Animation* animation = _animation.Get();
    // An unknown clip name leaves whatever is playing untouched.
    if (animation != nullptr && animation->State(name) != nullptr) {
        animation->Play(name);
    }
}

} // namespace squelbo
