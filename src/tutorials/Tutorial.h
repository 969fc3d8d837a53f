#pragma once

#include "engine/core/Component.h"

namespace squelbo {

// One tutorial hint, named by its object. Only its place in the database exists so far.
class Tutorial final : public engine::Component {};

} // namespace squelbo
