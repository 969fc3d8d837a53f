/*
 * Keeps a shared list of the enabled lights, as pointers it doesn't own. The _registered flag
 * makes repeated enabling or disabling harmless.
 */
#include "engine/render/Light.h"

#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Light*>& Live() {
    static std::vector<Light*> lights;
    static StaticResetFunction reset([] { Live().clear(); });
    return lights;
}

} // namespace

// Leaves the list here too, so no pointer in it outlives its light.
Light::~Light() { OnDisable(); }

Vector3 Light::Direction() const { return GetTransform().Forward(); }

void Light::OnEnable() {
    if (!_registered) {
        Live().push_back(this);
        _registered = true;
    }
}

void Light::OnDisable() {
    if (_registered) {
        std::erase(Live(), this);
        _registered = false;
    }
}

const std::vector<Light*>& Light::All() { return Live(); }

} // namespace engine
