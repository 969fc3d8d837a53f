#include "ui/UICurrentClayCollectionLabel.h"

#include "ball/Tumbix.h"

namespace squelbo {

// The counter shows a bare number, whatever format the content names.
void UICurrentClayCollectionLabel::OnStart() {
    UIGameStatLabel::OnStart();
    SetFormatString("{0}");
}

void UICurrentClayCollectionLabel::UpdateStatValue() {
    const Tumbix* ball = Tumbix::Instance();
    StatValue = ball == nullptr ? 0.0f : static_cast<float>(ball->ClayCollectedDisplayAmount);
}

} // namespace squelbo
