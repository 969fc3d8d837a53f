#pragma once

#include "engine/math/Vector3.h"

#include <iosfwd>

namespace engine {

struct Ray {
    Vector3 Origin;
    Vector3 Direction = Vector3::Forward;

    Ray() = default;
    // The direction is stored normalised, so Point(t) is t units from the origin.
    Ray(Vector3 origin, Vector3 direction);

    Vector3 Point(float distance) const { return Origin + Direction * distance; }
};

std::ostream& operator<<(std::ostream& out, const Ray& ray);

} // namespace engine
