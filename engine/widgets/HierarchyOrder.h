#pragma once

#include <vector>

namespace engine {

class Object;

// Position of an object in the world's pre-order walk, as the sibling index at each level from
// its root down. Comparing paths orders objects without walking the whole world.
std::vector<int> HierarchyPath(const Object& object);
// True when the object at path a comes before the one at b in pre-order.
bool HierarchyPathBefore(const std::vector<int>& a, const std::vector<int>& b);

} // namespace engine
