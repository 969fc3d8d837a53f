/*
 * Creates inert objects in the current world and remembers those without a parent as the scene's
 * roots.
 */
#include "engine/content/SceneBuilder.h"

#include "engine/core/World.h"

namespace engine {

Object& SceneBuilder::Create(std::string name, Object* parent) {
    Object* object = World::Current().CreateInert(std::move(name), parent);
    if (parent == nullptr) {
        _roots.push_back(object);
    }
    return *object;
}

} // namespace engine
