#pragma once

#include "ui/WidgetPopUpData.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetAnchor.h"
#include "engine/widgets/WidgetLabel.h"

#include <optional>

namespace engine {
class Object;
}

namespace squelbo {

// A panel the stack shows as a popup: its text, close button and screen side come from the
// data it was shown with.
class UIPanelPopup final : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;

    // Keeps the data and writes the text now; the close button and side follow when the panel
    // is enabled.
    void SetData(WidgetPopUpData data);
    const std::optional<WidgetPopUpData>& Data() const { return _data; }

    engine::Ref<engine::WidgetLabel> Text;
    engine::Ref<engine::Object> CloseButton;

    template <engine::FieldListOf<UIPanelPopup> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Text);
        ENGINE_FIELD(fields, CloseButton);
    }

private:
    void ApplyData();

    engine::Ref<engine::WidgetAnchor> _anchor;
    std::optional<WidgetPopUpData> _data;
    bool _reapply = false;
};

} // namespace squelbo
