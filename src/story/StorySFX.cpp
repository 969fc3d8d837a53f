#include "story/StorySFX.h"

#include "audio/InGameAudio.h"

namespace squelbo {

void StorySFX::Update(float timeSinceStoryStarted) {
    switch (_currentState) {
    case State::NotPlayed:
        if (timeSinceStoryStarted > StartTime) {
            Play();
        }
        return;
    case State::Playing:
        if (timeSinceStoryStarted > StopTime) {
            Stop();
            _currentState = State::Played;
        }
        return;
    case State::Played: return;
    }
}

void StorySFX::Reset() {
    if (_currentState == State::Playing) {
        Stop();
    }
    _currentState = State::NotPlayed;
}

// A start the sound option refuses still counts as the effect's turn: it is not tried again.
void StorySFX::Play() {
    InGameAudio::PostAudioEvent(Event, InGameAudio::AudioType::SFX);
    _currentState = HasStop() ? State::Playing : State::Played;
}

void StorySFX::Stop() {
    InGameAudio::PostAudioEvent(Event, engine::AudioAction::Stop, {}, nullptr, InGameAudio::AudioType::SFX);
}

} // namespace squelbo
