#pragma once

#include <string>
#include <vector>

namespace engine {

class Object;

// Builds a scene in code (tests and tools): every object is inert until the scene is loaded.
class SceneBuilder {
public:
    Object& Create(std::string name, Object* parent = nullptr);
    // The objects made without a parent, in creation order.
    const std::vector<Object*>& Roots() const { return _roots; }

private:
    std::vector<Object*> _roots;
};

} // namespace engine
