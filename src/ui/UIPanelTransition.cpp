/*
 * Plays a panel's on or off flip-book with its sound and sends events when it ends. Start picks
 * the animation and rebuilds the one frame list both directions share, and OnFrame advances it on
 * the unscaled clock, so a paused game does not hold up a panel. TransitionOff leads to
 * ReportOffFinished at once when nothing can play, otherwise after the last frame.
 */
#include "ui/UIPanelTransition.h"

#include "audio/InGameAudio.h"
#include "ui/UIEvents.h"

#include "engine/audio/AudioParam.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace squelbo {
namespace {

constexpr std::string_view TransitionSound = "TransitionOn";

// The switch is set before the sound is posted, so the variant for this direction is already
// chosen when it starts.
void PostTransitionSound(const engine::AudioParam& variant) {
    InGameAudio::PostAudioEvent(TransitionSound, engine::AudioAction::SetSwitch, variant, nullptr,
                                InGameAudio::AudioType::SFX);
    InGameAudio::PostAudioEvent(TransitionSound, InGameAudio::AudioType::SFX);
}

} // namespace

void UIPanelTransition::OnCreate() { CheckContent(); }

// Without off frames or an atlas sprite the pop of the panel could never finish; say so once,
// naming the panel, so the content can be mended. The pop still completes (see TransitionOff).
void UIPanelTransition::CheckContent() {
    if (_checked) {
        return;
    }
    // Set even when the content proves good, so a later call from either caller returns without
    // looking again.
    _checked = true;
    // An unset panel is reported even when the frames can play, because the finished events carry
    // the panel.
    if (CanPlayOff() && Panel) {
        return;
    }
    const engine::Object* panel = Panel.Get();
    std::string problem;
    // Only the first cause found is named: with both the panel and the off frames missing, the log
    // tells of the panel.
    if (panel == nullptr) {
        problem = "_Panel is not set";
    } else if (TransitionOffAnimation.Frames.empty()) {
        problem = "_TransitionOff has no _Frames";
    } else {
        problem = "its object has no WidgetSprite with an _Atlas";
    }
    const std::string& panelName = panel != nullptr ? panel->Name() : GetObject().Name();
    engine::Logger::Instance().Write(engine::LogLevel::Error,
                                     "UIPanelTransition of panel '" + panelName + "' on '" + GetObject().Name() +
                                         "': " + problem + "; the panel's pop will not wait for it",
                                     panelName);
}

bool UIPanelTransition::CanPlayOff() {
    const engine::WidgetSprite* sprite = _frames.FindSprite(*this);
    return !TransitionOffAnimation.Frames.empty() && sprite != nullptr && sprite->Atlas;
}

const UISpriteAnimationObject* UIPanelTransition::Animation() const {
    switch (_current) {
    case Playing::On: return &TransitionOnAnimation;
    case Playing::Off: return &TransitionOffAnimation;
    case Playing::None: break;
    }
    return nullptr;
}

// The argument must not be None, for which Animation() returns null. _current has to be set first,
// since Animation() reads it.
void UIPanelTransition::Start(Playing which) {
    _current = which;
    const UISpriteAnimationObject& animation = *Animation();
    _frames.Rebuild(*this, true, Prefix, animation.Frames);
}

void UIPanelTransition::TransitionOn() {
    // Without on frames there is no sound, and no finished event is sent for the way in.
    if (TransitionOnAnimation.Frames.empty()) {
        return;
    }
    Start(Playing::On);
    static const engine::AudioParam on{"TransitionOn"};
    PostTransitionSound(on);
}

void UIPanelTransition::TransitionOff() {
    if (TransitionOffAnimation.Frames.empty()) {
        // The report is sent from inside this call, so the caller must be ready for it before
        // TransitionOff returns.
        ReportOffFinished();
        return;
    }
    Start(Playing::Off);
    static const engine::AudioParam off{"TransitionOff"};
    PostTransitionSound(off);
    if (_frames.Empty()) {
        // No atlas sprite to play on: the way out is over before it began.
        ReportOffFinished();
    }
}

void UIPanelTransition::OnFrame() {
    const UISpriteAnimationObject* animation = Animation();
    if (animation == nullptr) {
        return;
    }
    // Repeat is passed as false so that the list can end; a looping one would keep the panel's pop
    // waiting.
    if (_frames.Advance(engine::Time::UnscaledDeltaTime(), animation->FPS, false) != UISpriteFrameList::Step::Ended) {
        return;
    }
    // _current is not reset after the end, so CurrentAnimation() goes on naming the last direction
    // played.
    if (_current == Playing::Off) {
        ReportOffFinished();
    } else if (EventOnTransitionOnFinished != UIEventType::None) {
        UIEvents::SendEvent(EventOnTransitionOnFinished, Panel.Get());
    }
}

void UIPanelTransition::ReportOffFinished() {
    UIEvents::SendEvent(UIEventType::PanelTransitionOffFinished, Panel.Get());
    if (EventOnTransitionOffFinished != UIEventType::None) {
        UIEvents::SendEvent(EventOnTransitionOffFinished, Panel.Get());
    }
}

} // namespace squelbo
