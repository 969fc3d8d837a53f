#pragma once

#include "ui/UISiblingComponent.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <string>

namespace squelbo {

class LocalisableText;

// A localised sentence with the current hill's name in the place of "{0}", shown each time the
// label is enabled while there is a current hill.
class UIHillNameLabelInsert final : public engine::Component {
public:
    void OnEnable() override;

    std::string LocalisationKey;

    template <engine::FieldListOf<UIHillNameLabelInsert> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, LocalisationKey);
    }

private:
    UISiblingComponent<LocalisableText> _label;
};

} // namespace squelbo
