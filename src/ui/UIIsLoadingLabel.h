#pragma once

#include "ui/UISiblingComponent.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace engine {
class WidgetPanel;
}

namespace squelbo {

// Shows its object's widget panel only while a run is loading, or only while it is not.
class UIIsLoadingLabel final : public engine::Component {
public:
    void OnEnable() override;
    void OnFrame() override;

    bool ActivateOnLoading = false;

    template <engine::FieldListOf<UIIsLoadingLabel> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ActivateOnLoading);
    }

private:
    void Apply() const;

    UISiblingComponent<engine::WidgetPanel> _panel;
};

} // namespace squelbo
