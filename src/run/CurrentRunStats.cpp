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

void CurrentRunStats::OnDestroy() {
    _stateChanged.Disconnect();
    _instance.Clear(*this);
}

} // namespace squelbo
