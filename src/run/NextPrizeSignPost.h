#pragma once

#include "run/GameStatTextObject.h"

namespace squelbo {

// The metres still to fly on this hill before its next prize; -1, and so hidden, without one.
class NextPrizeSignPost final : public GameStatTextObject {
public:
    std::string GetFormatString() const override;
    float GetStat() const override;
};

} // namespace squelbo
