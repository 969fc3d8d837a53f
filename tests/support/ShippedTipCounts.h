#pragma once

#include "frontend/LoadingPanel.h"

namespace squelbo::test {

// The loading panel's tip counts as the shipped panel has them: 20 tips with 5 beginners' tips,
// 10 MonsterLove tips with 3.
inline void UseShippedTipCounts(LoadingPanel& panel) {
    panel.LocalisationKeyBase = "TIP_";
    panel.NumBeginnersTips = 5;
    panel.NumTipsTotal = 20;
    panel.LocalisationKeyBaseML = "TIPML_";
    panel.NumBeginnersTipsML = 3;
    panel.NumTipsTotalML = 10;
}

} // namespace squelbo::test
