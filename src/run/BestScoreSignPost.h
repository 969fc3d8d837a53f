#pragma once

#include "run/GameStatTextObject.h"

namespace squelbo {

// The hill's best flight in the mode being played; none in a mode without one.
class BestScoreSignPost final : public GameStatTextObject {
public:
    std::string GetFormatString() const override;
    float GetStat() const override;
};

} // namespace squelbo
