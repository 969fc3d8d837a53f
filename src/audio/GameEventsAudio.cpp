/*
 * Maps events from the run, ball, camera zoom, power-ups and hearts to sound effect posts, and run
 * states to music changes. OnCreate makes the subscriptions, and most handlers post at once. The
 * whoosh is the exception: RollingApproach arms it, OnFixedStep then compares the time left on the
 * hill with the sound's length, and two flags limit it to one per run. WaitingToRoll clears the
 * played flag for the next run.
 */
#include "audio/GameEventsAudio.h"

#include "audio/InGameAudio.h"
#include "audio/MusicController.h"
#include "ball/PowerPlayLauncher.h"
#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "ball/ZoomLevel.h"
#include "hill/CurrentHill.h"
#include "run/GameModeStateMonsterLove.h"

namespace squelbo {
namespace {

using State = InGameController::State;

void Play(std::string_view event) { InGameAudio::PostAudioEvent(event, InGameAudio::AudioType::SFX); }

void Stop(std::string_view event) {
    InGameAudio::PostAudioEvent(event, engine::AudioAction::Stop, {}, nullptr, InGameAudio::AudioType::SFX);
}

// Sets the switch, then plays: with sound effects off both are refused.
void PlaySwitched(std::string_view event, std::string_view switchName) {
    InGameAudio::PostAudioEvent(event, engine::AudioAction::SetSwitch, engine::AudioParam(switchName), nullptr,
                                InGameAudio::AudioType::SFX);
    InGameAudio::PostAudioEvent(event, engine::AudioAction::Play, {}, nullptr, InGameAudio::AudioType::SFX);
}

void PlayFlick(FlickAudio grade) { PlaySwitched(GameEventsAudio::FlickBoostEventName, GameEventsAudio::FlickSwitch(grade)); }

// Does nothing when there is no music controller, so the state handler needs no null checks of its
// own.
template <class Call>
void WithMusic(Call call) {
    if (MusicController* music = MusicController::Instance()) {
        call(*music);
    }
}

// Read from the run at the moment of the call, so pause handling needs no flight flag that could
// fall out of step. No run counts as not flying.
bool RunIsFlying() {
    const InGameController* run = InGameController::Instance();
    return run != nullptr && run->CurrentState() == State::Flying;
}

} // namespace

std::string_view GameEventsAudio::FlickSwitch(FlickAudio grade) {
    switch (grade) {
    case FlickAudio::Medium:
        return "FlickMedium";
    case FlickAudio::Strong:
        return "FlickStrong";
    case FlickAudio::Final:
        return "FlickFinal";
    // Leaves the switch to share the final return with values outside the enum. Without a default
    // label, compilers can warn when a new grade is not handled.
    case FlickAudio::Weak:
        break;
    }
    return "FlickWeak";
}

bool GameEventsAudio::ShouldWhoosh(float metresToEnd, float speed) {
    // Written out for a standing ball, where the division would give an infinity or 0/0.
    if (speed <= 0) {
        // Standing 5 m before the end gives false; 1 m past it, at -1, gives true.
        return metresToEnd < 0;
    }
    // At 30 m/s, 50 m left is about 1.67 s and starts the whoosh, while 60 m is 2 s and does not.
    // Past the end the quotient is negative, which also passes.
    return metresToEnd / speed < WhooshAudioLengthAtLaunch;
}

void GameEventsAudio::OnCreate() {
    _subscriptions.push_back(InGameController::StateChanged.SubscribeScoped([this](State state) { OnRunState(state); }));
    _subscriptions.push_back(InGameController::PausedEvent.SubscribeScoped([this] { OnPaused(); }));
    _subscriptions.push_back(InGameController::UnpausedEvent.SubscribeScoped([this] { OnUnpaused(); }));
    _subscriptions.push_back(InGameController::NewBestScoreEvent.SubscribeScoped([] { Play(BestScoreEventName); }));
    // The level number is ignored; only the direction picks the switch.
    _subscriptions.push_back(ZoomLevel::NewZoomLevelEvent.SubscribeScoped([](int, bool zoomedOut) {
        PlaySwitched(CameraZoomAudioEventName, zoomedOut ? "CameraZoomOut" : "CameraZoomIn");
    }));
    _subscriptions.push_back(PowerPlayLauncher::PowerPlayLaunched.SubscribeScoped([] { Play(PowerPlayLaunchEventName); }));
    _subscriptions.push_back(PowerUpManager::SquashOnHandler.SubscribeScoped([] { Play(SquashEventName); }));
    _subscriptions.push_back(PowerUpManager::SuitUpHandler.SubscribeScoped([] { Play(JacketEventName); }));
    // PlayFlick already takes the grade the event carries, so it is passed without a lambda.
    _subscriptions.push_back(Tumbix::NewFlickEvent.SubscribeScoped(PlayFlick));
    _subscriptions.push_back(
        GameModeStateMonsterLove::HeartCollectedEvent.SubscribeScoped([](int, int) { Play(HeartCollectedEventName); }));
    _subscriptions.push_back(
        GameModeStateMonsterLove::MultiplierDownEvent.SubscribeScoped([] { Play(HeartBrokenEventName); }));
    _subscriptions.push_back(
        GameModeStateMonsterLove::HeartsMatchedEvent.SubscribeScoped([](int) { Play(HeartsMatchedEventName); }));
}

void GameEventsAudio::OnDestroy() { _subscriptions.clear(); }

void GameEventsAudio::OnFixedStep() {
    // Needs an armed check and no whoosh yet in this run, so a second RollingApproach cannot bring
    // a second whoosh.
    if (!_checkForWhoosh || _playedWhoosh) {
        return;
    }
    const CurrentHill* hill = CurrentHill::Instance();
    const Tumbix* ball = Tumbix::Instance();
    const float length = hill != nullptr ? hill->Length() : 0.0f;
    // A missing ball counts as standing still, which avoids dividing by a speed that is not there.
    const float speed = ball != nullptr ? ball->Speed() : 0.0f;
    if (!ShouldWhoosh(length - Tumbix::ProgressSafe(), speed)) {
        return;
    }
    Play(WhooshAudioEventName);
    _playedWhoosh = true;
    _checkForWhoosh = false;
}

void GameEventsAudio::OnRunState(State state) {
    switch (state) {
    case State::WaitingToRoll:
        WithMusic([](MusicController& music) { music.StartInGame(); });
        _playedWhoosh = false;
        return;
    case State::RollingApproach:
        _checkForWhoosh = true;
        return;
    case State::Flying:
        // Music is silenced before the flight sound begins; Landed later stops that sound and
        // brings in the front-end music.
        WithMusic([](MusicController& music) { music.StopAll(); });
        StartFlightSound();
        return;
    case State::Landed:
        Stop(FlyStartAudioEventName);
        WithMusic([](MusicController& music) { music.StartFrontend(); });
        return;
    case State::ConsumedByAvalanche:
        WithMusic([](MusicController& music) { music.StopAll(); });
        return;
    case State::ShowingResultsGameOver:
        WithMusic([](MusicController& music) { music.StartFrontend(); });
        Play(GameOverEventName);
        return;
    default:
        return;
    }
}

void GameEventsAudio::OnPaused() {
    if (RunIsFlying()) {
        // Stopped rather than paused, so OnUnpaused has to start the flight sound afresh.
        Stop(FlyStartAudioEventName);
    }
}

void GameEventsAudio::OnUnpaused() {
    if (RunIsFlying()) {
        StartFlightSound();
    }
}

void GameEventsAudio::StartFlightSound() {
    Play(FlyStartAudioEventName);
    const Tumbix* ball = Tumbix::Instance();
    // The final flick sounds only if the ball has had a flick boost. As unpausing comes through
    // here too, it is heard again after a pause in flight.
    if (ball != nullptr && ball->HasFlickBoosted()) {
        PlayFlick(FlickAudio::Final);
    }
}

} // namespace squelbo
