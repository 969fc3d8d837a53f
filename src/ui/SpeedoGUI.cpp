#include "ui/SpeedoGUI.h"

#include "ball/Tumbix.h"
#include "content/TumbixHandlingParams.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cstring>

namespace squelbo {

void SpeedoGUI::OnStart() {
    _minSpeed = 0;
    _maxSpeed = Tumbix::Handling().MaxSpeed();
}

float SpeedoGUI::NeedleShare(float downhillSpeed, float minSpeed, float maxSpeed) {
    // An empty or reversed range would divide by zero or run the needle backwards.
    if (!(maxSpeed > minSpeed)) {
        return 0;
    }
    const float share = engine::Clamp01((std::max(downhillSpeed, 0.0f) - minSpeed) / (maxSpeed - minSpeed));
    // A speed that is not a number leaves the needle at rest rather than pointing nowhere.
    return share > 0 ? share : 0;
}

// A needle at a steady speed, on a dial nothing has moved since, already points where it
// would be set: it is left alone rather than turned again to the same rotation.
void SpeedoGUI::OnFrame() {
    const Tumbix* ball = Tumbix::Instance();
    const float t = NeedleShare(ball == nullptr ? 0.0f : ball->DownhillSpeed(), _minSpeed, _maxSpeed);
    const engine::Vector3 angles{engine::LerpUnclamped(MinSpeedRotation.x, MaxSpeedRotation.x, t),
                                 engine::LerpUnclamped(MinSpeedRotation.y, MaxSpeedRotation.y, t),
                                 engine::LerpUnclamped(MinSpeedRotation.z, MaxSpeedRotation.z, t)};
    engine::Transform& transform = GetTransform();
    const bool repeated = _turned && std::memcmp(&angles, &_angles, sizeof(angles)) == 0;
    if (repeated && _settledAt != 0 && transform.ChangeStamp() <= _settledAt) {
        return;
    }
    if (!repeated) {
        _angles = angles;
        _rotation = engine::Quaternion::Euler(angles);
        _turned = true;
    }
    TurnNeedle(transform);
    // Only a repeat is worth a change number: a needle turning every frame would take one each time.
    _settledAt = repeated ? engine::Transform::ObserveChanges() : 0;
}

// As a world rotation is set, with the dial's own turn taken again only after the dial moved:
// it stands still while the needle turns every frame.
void SpeedoGUI::TurnNeedle(engine::Transform& transform) {
    const engine::Transform* dial = transform.Parent();
    if (dial == nullptr) {
        transform.SetRotation(_rotation);
        return;
    }
    if (dial != _dial || _dialSeenAt == 0 || dial->ChangeStamp() > _dialSeenAt) {
        _dial = dial;
        _dialInverse = dial->Rotation().Inverse();
        _dialSeenAt = engine::Transform::ObserveChanges();
    }
    transform.SetLocalRotation(_dialInverse * _rotation);
}

} // namespace squelbo
