#pragma once

#include "engine/core/Component.h"

namespace squelbo {

// One tutorial hint, named by its object. Only its place in the database exists so far, so it
// never shows.
class Tutorial final : public engine::Component {
public:
    bool IsShowing() const { return false; }
};

} // namespace squelbo
