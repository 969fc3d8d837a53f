/*
 * Moves the ball through Sucking, Nibbling and Flung, with UpdateBounce returning true once it is
 * flung. The pull only sets a velocity towards the mouth each step, and the last step places the
 * ball there. Chewing then turns the ball from a fixed starting rotation, so the random chewing
 * time also picks the way it leaves.
 */
#include "monsters/ObstacleBounceGroundMouth.h"

#include "audio/InGameAudio.h"
#include "ball/Tumbix.h"
#include "monsters/ObstacleMould.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"

#include <utility>

namespace squelbo {

bool ObstacleBounceGroundMouth::SuckStep(Tumbix& ball, const engine::Vector3& target, float speed, float dt) {
    engine::Transform& transform = ball.GetTransform();
    const engine::Vector3 towards = target - transform.Position();
    const float distance = towards.Length();
    // Within one step of the target the ball is placed on it rather than overshooting: at speed 10
    // and a step of 0.02 that is any distance under 0.2.
    if (distance < speed * dt) {
        transform.SetPosition(target);
        ball.SetVelocity(engine::Vector3::Zero);
        return true;
    }
    // Dividing by the distance makes the direction a unit vector, so the pull has the same speed
    // near and far.
    ball.SetVelocity(towards * (speed / distance));
    return false;
}

void ObstacleBounceGroundMouth::OnCreate() {
    ObstacleBounceBehaviour::OnCreate();
    if (SuckSpeed <= 0) {
        ReportBadField("_SuckSpeed", SuckSpeed, "is not above 0, so the ball would never arrive", DefaultSuckSpeed);
        SuckSpeed = DefaultSuckSpeed;
    }
    if (NibbleTimeMin > NibbleTimeMax) {
        ReportBadField("_NibbleTimeMin", NibbleTimeMin,
                       engine::Format("is above _NibbleTimeMax {0}, so the two change places", NibbleTimeMax), NibbleTimeMax);
        // Content with 2 and 1 ends up as 1 and 2, giving FloatRange its bounds in rising order.
        std::swap(NibbleTimeMin, NibbleTimeMax);
    }
}

void ObstacleBounceGroundMouth::StartBounce(Tumbix& ball) {
    // A ball flung at 10.0 that touches the mouth again before 10.25 keeps its velocity, and the
    // next UpdateBounce ends the bounce. Without this gap the mouth could swallow the ball again
    // as it leaves.
    if (_lastFlingTime > engine::Time::Now() - LoseClayGap) {
        _state = State::Flung;
        return;
    }
    _state = State::Sucking;
    Suck(ball);
}

bool ObstacleBounceGroundMouth::UpdateBounce(Tumbix& ball) {
    switch (_state) {
    case State::Sucking:
        if (Suck(ball)) {
            StartNibbling(ball);
        }
        return false;
    case State::Nibbling: return Nibble(ball, engine::Time::DeltaTime());
    case State::Flung: return true;
    }
    return true;
}

bool ObstacleBounceGroundMouth::Suck(Tumbix& ball) const {
    const ObstacleMould* obstacle = _obstacle.Get();
    const engine::Vector3 mouth = obstacle != nullptr ? obstacle->GetTransform().Position() : engine::Vector3::Zero;
    return SuckStep(ball, mouth + NibblePos, SuckSpeed, engine::Time::DeltaTime());
}

void ObstacleBounceGroundMouth::StartNibbling(Tumbix& ball) {
    // From here the turn depends on the chewing time alone: about 0.5 seconds gives half a turn.
    ball.GetTransform().SetRotation(engine::Quaternion::Identity);
    _state = State::Nibbling;
    _timeNibbling = 0;
    _timeToNibble = engine::Random::FloatRange(NibbleTimeMin, NibbleTimeMax);
    _nextLoseClayTime = LoseClayGap;
    Bite(ball);
    InGameAudio::PostAudioEvent(AudioEventMunch, engine::AudioAction::Play, {}, nullptr, InGameAudio::AudioType::SFX);
}

// The ball turns once a second while chewed and leaves the way it then faces.
bool ObstacleBounceGroundMouth::Nibble(Tumbix& ball, float dt) {
    _timeNibbling += dt;
    if (_timeNibbling > _timeToNibble) {
        ball.SetVelocity(ball.GetTransform().Forward() * FlingSpeed);
        _lastFlingTime = engine::Time::Now();
        _state = State::Flung;
        return true;
    }
    ball.GetTransform().Rotate(engine::Vector3::Up, dt * 360, engine::Space::World);
    if (_timeNibbling > _nextLoseClayTime) {
        // The next bite is timed from the last due time, not from now, so a late frame does not
        // push the later ones back.
        _nextLoseClayTime += LoseClayGap;
        Bite(ball);
    }
    return false;
}

// Each bite takes a quarter second's share: 5 per second gives 1.25.
void ObstacleBounceGroundMouth::Bite(Tumbix& ball) const { ball.LoseClayFromBounce(ClayToNibblePerSecond * LoseClayGap); }

} // namespace squelbo
