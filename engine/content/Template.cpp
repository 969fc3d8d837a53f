#include "engine/content/Template.h"

#include "engine/core/World.h"

namespace engine {

Template::Template(std::string path, Object* root) : Asset(std::move(path)), _root(root) {}

Template::~Template() {
    // A torn-down world has already freed the tree, and the handle then reads as none.
    if (Object* root = _root.Get()) {
        World::Current().DestroyImmediateInert(root);
    }
}

} // namespace engine
