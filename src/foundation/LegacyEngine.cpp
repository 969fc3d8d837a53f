#include "foundation/LegacyEngine.h"

#include "engine/core/Object.h"

#include <vector>

namespace squelbo {

void LegacyEngine::SetActiveRecursively(engine::Object& object, bool active) {
    object.SetActive(active);
    // A copy, since activation callbacks may reparent or add children.
    const std::vector<engine::Object*> children = object.Children();
    for (engine::Object* child : children) {
        SetActiveRecursively(*child, active);
    }
}

} // namespace squelbo
