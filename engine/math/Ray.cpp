/*
 * Builds rays with normalised directions and prints them.
 */
#include "engine/math/Ray.h"

#include <ostream>

namespace engine {

// A direction too short to normalise is stored as zero.
Ray::Ray(Vector3 origin, Vector3 direction) : Origin(origin), Direction(direction.Normalized()) {}

std::ostream& operator<<(std::ostream& out, const Ray& ray) {
    return out << "Ray(" << ray.Origin << " -> " << ray.Direction << ')';
}

} // namespace engine
