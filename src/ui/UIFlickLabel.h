#pragma once

#include "ui/UISiblingComponent.h"

#include "engine/core/Component.h"

namespace squelbo {

class LocalisableText;

// The flick tutorial's prompt.
class UIFlickLabel final : public engine::Component {
public:
    void OnStart() override;

private:
    UISiblingComponent<LocalisableText> _label;
};

} // namespace squelbo
