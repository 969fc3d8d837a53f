#include "monsters/ObstacleBounceBehaviour.h"

#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"
#include "content/ObstacleDefinition.h"
#include "content/TumbixHandlingParams.h"
#include "monsters/ObstacleMould.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace squelbo {

void ObstacleBounceBehaviour::OnCreate() {
    _obstacle = GetComponent<ObstacleMould>();
    if (ObstacleMould* obstacle = _obstacle.Get()) {
        obstacle->SetBounceBehaviour(this);
    }
}

engine::Vector3 ObstacleBounceBehaviour::BounceDir(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 away(from.x - to.x, 0, from.z - to.z);
    const float length = std::sqrt(away.x * away.x + away.z * away.z);
    if (length <= 0.00001f) {
        return engine::Vector3::Zero;
    }
    return away * (1.0f / length);
}

void ObstacleBounceBehaviour::DefaultStartBounce(Tumbix& ball, const ObstacleMould& obstacle) {
    const engine::Vector3 dir = BounceDir(ball.GetTransform().Position(), obstacle.GetTransform().Position());
    const float bounceScale = obstacle.Definition != nullptr ? obstacle.Definition->BounceScale : 1.0f;
    const float factor = std::abs(bounceScale) < 0.01f ? 0.01f : bounceScale;
    const float speed = std::min(ball.Speed() * factor, Tumbix::Handling().MaxSpeed());
    ball.SetVelocity(dir * speed);
    if (CameraDirector* camera = CameraDirector::Instance()) {
        camera->StartShake();
    }
}

} // namespace squelbo
