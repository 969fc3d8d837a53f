#include "run/CurrentRunStats.h"

#include "run/InGameController.h"

namespace squelbo {

void CurrentRunStats::OnCreate() {
    _instance.Register(*this);
    _stateChanged = InGameController::StateChanged.SubscribeScoped([this](InGameController::State state) {
        if (state == InGameController::State::ResettingForRun) {
            _stats = GameStats();
        }
    });
}

void CurrentRunStats::ObstacleSquashed(const std::string& name, int colourIndex, bool withFlame, bool withShrink) {
    _stats.RecordSquash(name, colourIndex);
    if (withFlame) {
        ++_stats.SquashedWithFlame;
    }
    if (withShrink) {
        ++_stats.SquashedWithShrink;
    }
}

void CurrentRunStats::OnDestroy() {
    _stateChanged.Disconnect();
    _instance.Clear(*this);
}

} // namespace squelbo
