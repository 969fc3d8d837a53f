#pragma once

#include "ui/UIGameStatLabel.h"

namespace squelbo {

// The saved best MonsterLove distance on the current hill, in the distance format; 0 without a current hill.
class UIBestDistanceMLLabel final : public UIGameStatLabel {
public:
    UIBestDistanceMLLabel() { Limit = 99999; }

    void OnStart() override;

protected:
    void UpdateStatValue() override;
};

} // namespace squelbo
