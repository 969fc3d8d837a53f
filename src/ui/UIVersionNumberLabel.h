#pragma once

#include "ui/UITextHolder.h"

#include "engine/core/Component.h"

namespace squelbo {

class LocalisableText;

// The build's version number, "V. 1.0".
class UIVersionNumberLabel final : public engine::Component {
public:
    void OnStart() override;

private:
    UITextHolder<LocalisableText> _label;
};

} // namespace squelbo
