#pragma once

namespace engine {
class Object;
}

namespace squelbo {

class LegacyEngine {
public:
    // Sets the active flag of the object and of every descendant (depth first, in child order),
    // so a later activation of the root shows the whole tree again.
    static void SetActiveRecursively(engine::Object& object, bool active);
};

} // namespace squelbo
