#pragma once

#include "ui/UIGameStatLabel.h"

namespace squelbo {

// The clay the ball has collected this run, as the run's counter shows it.
class UICurrentClayCollectionLabel final : public UIGameStatLabel {
public:
    UICurrentClayCollectionLabel() { Limit = 99999; }

    void OnStart() override;

protected:
    void UpdateStatValue() override;
};

} // namespace squelbo
