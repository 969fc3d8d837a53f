#include "run/CurrentRunStats.h"

#include "ball/Tumbix.h"
#include "content/ObstacleDatabase.h"
#include "run/CurrentQuest.h"
#include "run/InGameController.h"
#include "services/AppReviewService.h"

#include <cstddef>

namespace squelbo {
namespace {

// Every monster definition's name, and the hill's side ("Gutter"), which no definition names.
std::size_t StatNamesRoom() {
    const ObstacleDatabase* database = ObstacleDatabase::Instance();
    return (database == nullptr ? 0 : database->ObstacleDefinitions().size()) + 1;
}

} // namespace

void CurrentRunStats::OnCreate() {
    _instance.Register(*this);
    _stats = GameStats(StatNamesRoom());
    _stateChanged = InGameController::StateChanged.SubscribeScoped([this](InGameController::State state) {
        if (state == InGameController::State::ResettingForRun) {
            _stats.Clear();
        } else if (state == InGameController::State::Flying) {
            OnFlying();
        }
    });
}

void CurrentRunStats::OnDestroy() {
    _stateChanged.Disconnect();
    _instance.Clear(*this);
}

void CurrentRunStats::OnFlying() {
    const Tumbix* ball = Tumbix::Instance();
    if (ball == nullptr) {
        return;
    }
    _stats.SetMetersFlown(ball->DistanceToFly());
    OfferReview(*ball);
}

// A run that spent a power play and passed its quest is a good moment to ask for a review.
void CurrentRunStats::OfferReview(const Tumbix& ball) {
    const CurrentQuest* quest = CurrentQuest::Instance();
    if (!ball.PowerPlayActive || quest == nullptr || !quest->QuestComplete()) {
        return;
    }
    if (AppReviewService* review = AppReviewService::Instance()) {
        review->GetReadyForReview();
    }
}

} // namespace squelbo
