#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace squelbo {

class LocalisableText;

// The flick tutorial's prompt.
class UIFlickLabel final : public engine::Component {
public:
    void OnStart() override;

private:
    engine::Ref<LocalisableText> _label;
};

} // namespace squelbo
