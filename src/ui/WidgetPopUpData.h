#pragma once

#include "engine/content/FieldList.h"
#include "engine/math/Vector2.h"
#include "engine/widgets/WidgetAnchor.h"

#include <functional>
#include <string>

namespace squelbo {

struct PrizeDefinition;

// What a popup shows and where: its text by key, whether it offers a close button, the screen
// side it holds to with an offset, and who hears that it closed.
struct WidgetPopUpData {
    std::string TextID;
    bool ShowCloseButton = false;
    engine::WidgetSide Anchor = engine::WidgetSide::Center;
    engine::Vector2 AnchorRelativeXY;
    std::function<void()> OnClosedCallback;

    // The "new prize" popup, centred with its close button.
    void SetFromPrizeData(const PrizeDefinition& prize);

    template <engine::FieldListOf<WidgetPopUpData> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, TextID);
        ENGINE_FIELD(fields, ShowCloseButton);
        ENGINE_FIELD(fields, Anchor);
        ENGINE_FIELD(fields, AnchorRelativeXY);
    }
};

} // namespace squelbo
