#pragma once

#include "ui/UIGameStatLabel.h"

namespace squelbo {

// This run's distance in the distance format: how far the ball got down a MonsterLove hill,
// otherwise the metres flown.
class UICurrentRunDistanceLabel final : public UIGameStatLabel {
public:
    void OnStart() override;

protected:
    void UpdateStatValue() override;
};

} // namespace squelbo
