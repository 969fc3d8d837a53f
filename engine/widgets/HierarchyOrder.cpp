#include "engine/widgets/HierarchyOrder.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

std::vector<int> HierarchyPath(const Object& object) {
    std::vector<int> path;
    const Object* at = &object;
    for (; at->Parent() != nullptr; at = at->Parent()) {
        path.push_back(at->SiblingIndex());
    }
    const auto& roots = World::Current().Roots();
    path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), at) - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

bool HierarchyPathBefore(const std::vector<int>& a, const std::vector<int>& b) {
    // An ancestor's path is a prefix of its descendants' and comes first, as in pre-order.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace engine
