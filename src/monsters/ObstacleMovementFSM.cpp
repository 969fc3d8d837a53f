/*
 * Ties a monster's sideways walk to its flip-book. OnFrame watches the animation and draws a new
 * heading on its last frame, while UpdateRegularMovement reads that heading in the fixed step and
 * moves unless the current frame lies in a stop section. StartMovement has to run first, as it
 * finds the flip-book and sets the first heading.
 */
#include "monsters/ObstacleMovementFSM.h"

#include "ui/AnimatedSprite.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace squelbo {

void ObstacleMovementFSM::StartMovement() {
    for (const AnimSection& section : StopSections) {
        // A reversed section such as 8 to 3 matches no frame in InStopSection, so reporting it is
        // enough.
        if (section.FirstFrame > section.LastFrame) {
            engine::LogError(engine::Format("{0}: a _StopSections entry runs from _FirstFrame {1} back to _LastFrame {2}; "
                                            "it is ignored",
                                            NameForLog(), section.FirstFrame, section.LastFrame));
        }
    }
    _anim = VisualsFlipBook();
    SetDirection(NextHeading());
}

void ObstacleMovementFSM::OnFrame() {
    const AnimatedSprite* anim = _anim.Get();
    if (anim == nullptr) {
        return;
    }
    if (anim->CurrentFrame() != anim->LastFrame()) {
        // The last frame can stay up over several calls. This flag allows one draw per visit and
        // is cleared on leaving the frame.
        _changedDirection = false;
    } else if (!_changedDirection) {
        SetDirection(NextHeading());
        _changedDirection = true;
    }
}

void ObstacleMovementFSM::UpdateRegularMovement() {
    const AnimatedSprite* anim = _anim.Get();
    if (anim != nullptr && InStopSection(anim->CurrentFrame())) {
        return;
    }
    if (Direction != Heading::East && Direction != Heading::West) {
        return;
    }
    const float step = SpeedMPS * engine::Time::FixedDeltaTime();
    engine::Vector3 position = WorldPosition();
    const float x = position.x + (Direction == Heading::East ? step : -step);
    // At an edge it stands still until a later draw turns it round.
    if (HasBreachedBounds(x)) {
        return;
    }
    position.x = x;
    SetWorldPosition(position);
}

ObstacleMovement::Heading ObstacleMovementFSM::NextHeading() const {
    if (HasEastMovement && HasWestMovement) {
        return engine::Random::IntRange(0, 2) == 1 ? Heading::East : Heading::West;
    }
    if (HasEastMovement) {
        return Heading::East;
    }
    return HasWestMovement ? Heading::West : Heading::Stationary;
}

bool ObstacleMovementFSM::InStopSection(int frame) const {
    return std::any_of(StopSections.begin(), StopSections.end(), [frame](const AnimSection& section) {
        return section.FirstFrame <= frame && frame <= section.LastFrame;
    });
}

} // namespace squelbo
