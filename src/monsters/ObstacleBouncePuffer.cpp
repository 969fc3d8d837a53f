/*
 * StartBounce takes the heading at the moment of the hit and hands it to the arch, which then
 * drives the ball on each update until BounceTime is up.
 */
#include "monsters/ObstacleBouncePuffer.h"

#include "ball/Tumbix.h"

#include "engine/core/Time.h"

namespace squelbo {

engine::Vector3 ObstacleBouncePuffer::HeadingOf(const engine::Vector3& direction) {
    if (direction.SqrLength() == 0) {
        return engine::Vector3::Forward;
    }
    return direction.Normalized();
}

void ObstacleBouncePuffer::OnCreate() {
    ObstacleBounceBehaviour::OnCreate();
    // The arch divides by this time, so 0 must not reach it.
    if (BounceTime <= 0) {
        ReportBadField("_BounceTime", BounceTime, "is not above 0", DefaultBounceTime);
        BounceTime = DefaultBounceTime;
    }
}

void ObstacleBouncePuffer::StartBounce(Tumbix& ball) { _arch.Start(HeadingOf(ball.Direction()), BounceDistance, BounceTime); }

bool ObstacleBouncePuffer::UpdateBounce(Tumbix& ball) {
    return _arch.Update(ball, BounceHeight, SpinRevs, engine::Time::DeltaTime());
}

} // namespace squelbo
