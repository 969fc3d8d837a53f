#pragma once

#include "ui/UISiblingComponent.h"

#include "engine/core/Component.h"

namespace squelbo {

class LocalisableText;

// The build's version number, "V. 1.0".
class UIVersionNumberLabel final : public engine::Component {
public:
    void OnStart() override;

private:
    UISiblingComponent<LocalisableText> _label;
};

} // namespace squelbo
