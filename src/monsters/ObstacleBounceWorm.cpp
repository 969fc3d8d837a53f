/*
 * Picks one of two bounces when the ball hits: the shared arch in a random direction, or the
 * default knock. The choice rests on the animation frame at that moment and is stored, because
 * UpdateBounce runs later, when the frame may have moved on.
 */
#include "monsters/ObstacleBounceWorm.h"

#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleVisuals.h"
#include "ui/AnimatedSprite.h"
#include "ui/SpriteAnimationData.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace squelbo {

void ObstacleBounceWorm::OnCreate() {
    ObstacleBounceBehaviour::OnCreate();
    // The arch divides by this time, so 0 or less is replaced before any bounce can start.
    if (BounceTime <= 0) {
        ReportBadField("_BounceTime", BounceTime, "is not above 0", DefaultBounceTime);
        BounceTime = DefaultBounceTime;
    }
}

void ObstacleBounceWorm::StartBounce(Tumbix& ball) {
    const ObstacleMould* obstacle = _obstacle.Get();
    if (obstacle == nullptr) {
        return;
    }
    _useDefaultBounce = !OnBigBounceFrame();
    if (_useDefaultBounce) {
        DefaultStartBounce(ball, *obstacle);
        return;
    }
    engine::Vector3 dir(engine::Random::FloatRange(-1, 1), 0, engine::Random::FloatRange(-1, 1));
    // A zero draw has no direction to normalise, and the arch would only lift the ball on the
    // spot, so forward stands in.
    dir = dir.SqrLength() == 0 ? engine::Vector3::Forward : dir.Normalized();
    _arch.Start(dir, BounceDistance, BounceTime);
    if (CameraDirector* camera = CameraDirector::Instance()) {
        camera->StartShake();
    }
}

bool ObstacleBounceWorm::UpdateBounce(Tumbix& ball) {
    // A default knock is over at the first update, and the arch, not started for this hit, is left
    // alone.
    return _useDefaultBounce || _arch.Update(ball, BounceHeight, SpinRevs, engine::Time::DeltaTime());
}

bool ObstacleBounceWorm::OnBigBounceFrame() {
    const int frame = DefaultAnimationFrame();
    // The test for 0 or more keeps the -1 of a missing animation from matching, even if the
    // content lists -1.
    return frame >= 0 && std::find(BigBounceFrames.begin(), BigBounceFrames.end(), frame) != BigBounceFrames.end();
}

int ObstacleBounceWorm::DefaultAnimationFrame() {
    const ObstacleMould* obstacle = _obstacle.Get();
    const ObstacleVisuals* visuals = obstacle != nullptr ? obstacle->Visuals() : nullptr;
    AnimatedSprite* sprite = visuals != nullptr ? visuals->AnimatedSprite() : nullptr;
    const SpriteAnimationData* animation = sprite != nullptr ? sprite->GetAnimData("Default") : nullptr;
    if (animation != nullptr) {
        return animation->CurrentFrame();
    }
    if (!_reportedNoDefault) {
        // Set so that later hits do not log the same warning again.
        _reportedNoDefault = true;
        engine::LogWarning(engine::Format(
            "ObstacleBounceWorm on mould {0}: its flip-book has no \"Default\" animation to time the big bounce; "
            "it always knocks the ball away",
            GetObject().Name()));
    }
    return -1;
}

} // namespace squelbo
