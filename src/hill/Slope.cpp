/*
 * Turns the up vector and the physics gravity by the same angle, in opposite directions, to
 * describe the incline.
 */
#include "hill/Slope.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

namespace squelbo {

void Slope::Initialise() {
    Normal = engine::Quaternion::AngleAxis(Degrees, engine::Vector3::Left) * engine::Vector3::Up;
    Gravity = engine::Quaternion::AngleAxis(Degrees, engine::Vector3::Right) * engine::Physics::Gravity();
}

} // namespace squelbo
