/*
 * Picks the source of the distance by game mode and leaves formatting to the base label.
 */
#include "ui/UICurrentRunDistanceLabel.h"

#include "ball/Tumbix.h"
#include "run/CurrentGameMode.h"
#include "run/InGameController.h"

namespace squelbo {

void UICurrentRunDistanceLabel::OnStart() {
    // Has to precede the base start, which fetches the format.
    FormatStringID = "PRIZE_Distance";
    UIGameStatLabel::OnStart();
}

void UICurrentRunDistanceLabel::UpdateStatValue() {
    // Asked on each update, so a change of mode needs no restart.
    if (CurrentGameMode::Type() == GameModeType::MonsterLove) {
        Tumbix* ball = Tumbix::Instance();
        StatValue = ball == nullptr ? 0.0f : ball->MaxProgress();
        return;
    }
    const InGameController* run = InGameController::Instance();
    StatValue = run == nullptr ? 0.0f : static_cast<float>(run->MetersFlown);
}

} // namespace squelbo
