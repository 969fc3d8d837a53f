#include "foundation/LegacyEngine.h"

#include "engine/core/Object.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace squelbo {

namespace {

// The children lists being walked, one per depth of the walk, kept so that spawning a pooled
// monster does not allocate. A deque, so a deeper level leaves the outer ones in place.
std::deque<std::vector<engine::Object*>> walkedChildren;
std::size_t walkDepth = 0;

} // namespace

void LegacyEngine::SetActiveRecursively(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* target = object.Get()) {
        SetActiveRecursively(*target, active);
    }
}

void LegacyEngine::SetActiveRecursively(engine::Object& object, bool active) {
    object.SetActive(active);
    if (walkDepth == walkedChildren.size()) {
        walkedChildren.emplace_back();
    }
    // A copy, since activation callbacks may reparent or add children.
    std::vector<engine::Object*>& children = walkedChildren[walkDepth++];
    struct Leave {
        std::size_t& Depth;
        ~Leave() { --Depth; }
    } leave{walkDepth};
    children = object.Children();
    for (engine::Object* child : children) {
        SetActiveRecursively(*child, active);
    }
}

} // namespace squelbo
