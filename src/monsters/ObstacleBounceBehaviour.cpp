/*
 * Holds what the monster behaviours share: registration with the mould, the report of a bad
 * content value, and the default knock. OnCreate hands the behaviour to the ObstacleMould on the
 * same object, which from then on sends its bounces there. A subclass that overrides OnCreate has
 * to call this one, or its mould goes on using the default knock.
 */
#include "monsters/ObstacleBounceBehaviour.h"

#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"
#include "content/ObstacleDefinition.h"
#include "content/TumbixHandlingParams.h"
#include "monsters/ObstacleMould.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace squelbo {
namespace {

// Behaviours are checked as their mould is cloned, before the pool gives the clone the mould's
// name; the template's name is the one to give.
std::string_view MouldName(const engine::Object& object) {
    constexpr std::string_view cloneSuffix = "(Clone)";
    std::string_view name = object.Name();
    if (name.ends_with(cloneSuffix)) {
        name.remove_suffix(cloneSuffix.size());
    }
    return name;
}

} // namespace

// A mould takes one behaviour; with more, each later one takes over, so the last one counts.
void ObstacleBounceBehaviour::OnCreate() {
    const std::vector<ObstacleBounceBehaviour*> behaviours = GetObject().GetComponents<ObstacleBounceBehaviour>();
    // An extra behaviour is reported but still registers below, replacing the one set before it.
    if (behaviours.front() != this) {
        engine::LogError(engine::Format("Mould {0} has more than one bounce behaviour; {1} takes over from the one before it",
                                        MouldName(GetObject()), Type().Name));
    }
    _obstacle = GetComponent<ObstacleMould>();
    if (ObstacleMould* obstacle = _obstacle.Get()) {
        obstacle->SetBounceBehaviour(this);
    }
}

void ObstacleBounceBehaviour::ReportBadField(std::string_view field, float value, std::string_view rule,
                                             float used) const {
    engine::LogError(engine::Format("{0} on mould {1}: {2} {3} {4}; {5} is used", Type().Name, MouldName(GetObject()), field,
                                    value, rule, used));
}

engine::Vector3 ObstacleBounceBehaviour::BounceDir(const engine::Vector3& from, const engine::Vector3& to) {
    // Height is left out, so a ball above or below the monster's origin is still knocked along the
    // ground plane.
    const engine::Vector3 away(from.x - to.x, 0, from.z - to.z);
    const float length = std::sqrt(away.x * away.x + away.z * away.z);
    // Dividing by a length this small would blow up; the zero returned instead makes
    // DefaultStartBounce set a zero velocity.
    if (length <= 0.00001f) {
        return engine::Vector3::Zero;
    }
    return away * (1.0f / length);
}

void ObstacleBounceBehaviour::DefaultStartBounce(Tumbix& ball, const ObstacleMould& obstacle) {
    const engine::Vector3 dir = BounceDir(ball.GetTransform().Position(), obstacle.GetTransform().Position());
    const float bounceScale = obstacle.Definition != nullptr ? obstacle.Definition->BounceScale : 1.0f;
    // A scale near 0 is raised to 0.01, so the knock keeps a hundredth of the speed. A negative
    // scale such as -0.5 passes through and turns the knock towards the monster.
    const float factor = std::abs(bounceScale) < 0.01f ? 0.01f : bounceScale;
    const float speed = std::min(ball.Speed() * factor, Tumbix::Handling().MaxSpeed());
    ball.SetVelocity(dir * speed);
    if (CameraDirector* camera = CameraDirector::Instance()) {
        camera->StartShake();
    }
}

} // namespace squelbo
