#pragma once

#include "engine/core/Component.h"

namespace squelbo {

// The build's version number, "V. 1.0".
class UIVersionNumberLabel final : public engine::Component {
public:
    void OnStart() override;
};

} // namespace squelbo
