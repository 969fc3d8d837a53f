#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace squelbo {

class LegacyEngine {
public:
    // Sets the active flag of the object and of every descendant (depth first, in child order),
    // so a later activation of the root shows the whole tree again.
    static void SetActiveRecursively(engine::Object& object, bool active);
    // The same for a content reference; one to no object (unset or gone) changes nothing.
    static void SetActiveRecursively(const engine::Ref<engine::Object>& object, bool active);
};

} // namespace squelbo
