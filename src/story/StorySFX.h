#pragma once

#include "engine/content/FieldList.h"

#include <string>

namespace squelbo {

// One timed sound of a story sequence: started once the sequence clock passes its start time,
// stopped once it passes its stop time (a stop time below the start means it is left to end).
struct StorySFX {
    enum class State { NotPlayed = 0, Playing = 1, Played = 2 };

    float StartTime = 0;
    float StopTime = -1;
    std::string Event;

    // Advances the effect to the sequence clock.
    void Update(float timeSinceStoryStarted);
    // Stops a playing effect and makes it ready to play again.
    void Reset();
    void Play();
    void Stop();

    State CurrentState() const { return _currentState; }
    bool HasStop() const { return StopTime >= StartTime; }

    template <engine::FieldListOf<StorySFX> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, StartTime);
        ENGINE_FIELD(fields, StopTime);
        ENGINE_FIELD(fields, Event);
    }

private:
    State _currentState = State::NotPlayed;
};

} // namespace squelbo
