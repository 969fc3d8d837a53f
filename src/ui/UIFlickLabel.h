#pragma once

#include "ui/UITextHolder.h"

#include "engine/core/Component.h"

namespace squelbo {

class LocalisableText;

// The flick tutorial's prompt.
class UIFlickLabel final : public engine::Component {
public:
    void OnStart() override;

private:
    UITextHolder<LocalisableText> _label;
};

} // namespace squelbo
