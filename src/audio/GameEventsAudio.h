#pragma once

#include "audio/FlickAudio.h"
#include "run/InGameController.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string_view>
#include <vector>

namespace squelbo {

// Turns the run's events into its sound effects (the whoosh before the cliff, the flight, zooms,
// flicks, power-ups, the best score, game over, the hearts) and moves the music between the run
// and the front end.
class GameEventsAudio final : public engine::Component {
public:
    using FlickAudio = squelbo::FlickAudio;

    static constexpr std::string_view WhooshAudioEventName = "WhooshOffCliff";
    static constexpr std::string_view FlyStartAudioEventName = "FlyStart";
    static constexpr std::string_view CameraZoomAudioEventName = "CameraZoom";
    static constexpr std::string_view PowerPlayLaunchEventName = "PowerPlayLaunch";
    static constexpr std::string_view JacketEventName = "JacketOn";
    static constexpr std::string_view SquashEventName = "SquashOn";
    static constexpr std::string_view BestScoreEventName = "BestScore";
    static constexpr std::string_view FlickBoostEventName = "FlickBoost";
    static constexpr std::string_view GameOverEventName = "GameOver";
    static constexpr std::string_view HeartCollectedEventName = "CollectedHeart";
    static constexpr std::string_view HeartBrokenEventName = "HeartBreak";
    static constexpr std::string_view HeartsMatchedEventName = "HeartsMatched";

    // How long before the ball leaves the hill the whoosh starts, in seconds.
    static constexpr float WhooshAudioLengthAtLaunch = 1.7f;

    // The switch of a flick's grade; a value outside the grades is a weak flick.
    static std::string_view FlickSwitch(FlickAudio grade);
    // Seconds left to the hill's end at this speed fall below the whoosh's length. A ball standing
    // still before the end never gets there; one already past it always has.
    static bool ShouldWhoosh(float metresToEnd, float speed);

    void OnCreate() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    bool PlayedWhoosh() const { return _playedWhoosh; }
    bool CheckingForWhoosh() const { return _checkForWhoosh; }

private:
    void OnRunState(InGameController::State state);
    void OnPaused();
    void OnUnpaused();
    void StartFlightSound();

    bool _playedWhoosh = false;
    bool _checkForWhoosh = false;
    std::vector<engine::ScopedConnection> _subscriptions;
};

} // namespace squelbo
