/*
 * Compares hill IDs only at the moment of enabling, and never switches the tree back on by itself.
 */
#include "ui/UIActivateOnLevel.h"

#include "foundation/LegacyEngine.h"
#include "hill/CurrentHill.h"

#include "engine/core/Object.h"

namespace squelbo {

void UIActivateOnLevel::OnEnable() {
    const CurrentHill* hill = CurrentHill::Instance();
    if (hill == nullptr || hill->ID() != HillID) {
        LegacyEngine::SetActiveRecursively(GetObject(), false);
    }
}

} // namespace squelbo
