#pragma once

#include "engine/core/Component.h"

namespace squelbo {

// The platform's back key (Escape; a phone's back button arrives as it) presses the UI's Back.
class BackButton final : public engine::Component {
public:
    void OnFrame() override;
};

} // namespace squelbo
