#pragma once

#include "ui/UIGameStatLabel.h"

namespace squelbo {

// The saved best distance on the current hill, in the distance format; 0 without a current hill.
class UIBestDistanceLabel final : public UIGameStatLabel {
public:
    UIBestDistanceLabel() { Limit = 9999999; }

    void OnStart() override;

protected:
    void UpdateStatValue() override;
};

} // namespace squelbo
