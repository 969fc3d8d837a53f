#pragma once

#include "ui/UISiblingComponent.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace squelbo {

class LocalisableText;

// A hill's name, shown each time the label is enabled.
class UIHillNameLabel final : public engine::Component {
public:
    static constexpr int CurrentHillID = -1;

    void OnEnable() override;

    int HillID = CurrentHillID;

    template <engine::FieldListOf<UIHillNameLabel> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, HillID);
    }

private:
    UISiblingComponent<LocalisableText> _label;
};

} // namespace squelbo
