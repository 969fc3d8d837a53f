/*
 * Fills a popup's data with fixed values; the prize is not read, and OnClosedCallback keeps what
 * it held.
 */
#include "ui/WidgetPopUpData.h"

#include "content/PrizeDefinition.h"

namespace squelbo {

void WidgetPopUpData::SetFromPrizeData(const PrizeDefinition& /*prize*/) {
    TextID = "PRIZE_New";
    Anchor = engine::WidgetSide::Center;
    AnchorRelativeXY = engine::Vector2{};
    ShowCloseButton = true;
}

} // namespace squelbo
