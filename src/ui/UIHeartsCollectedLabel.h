#pragma once

#include "ui/UIGameStatLabel.h"

namespace squelbo {

// The hearts a MonsterLove run holds; 0 outside one.
class UIHeartsCollectedLabel final : public UIGameStatLabel {
public:
    UIHeartsCollectedLabel() { Limit = 99999; }

protected:
    void UpdateStatValue() override;
};

} // namespace squelbo
