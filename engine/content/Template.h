#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A template: an inert object tree with its fields bound, cloned into live objects with
// World::Clone. It owns the tree and frees it when the last holder lets go.
class Template final : public Asset {
public:
    Template(std::string path, Object* root);
    ~Template() override;

    // Null once the world has been torn down.
    Object* Root() const { return _root.Get(); }

private:
    Ref<Object> _root;
};

} // namespace engine
