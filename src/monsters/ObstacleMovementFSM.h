#pragma once

#include "monsters/ObstacleMovement.h"

#include "engine/content/FieldList.h"
#include "engine/core/Ref.h"

#include <vector>

namespace squelbo {

// Paces east and west in step with its flip-book: it stands still on the stop sections' frames
// and draws a new heading each time the animation reaches its last frame.
class ObstacleMovementFSM final : public ObstacleMovement {
public:
    // Frames (counted from 0) on which the monster stands still, both ends included.
    struct AnimSection {
        int FirstFrame = 0;
        int LastFrame = 0;

        template <engine::FieldListOf<AnimSection> F>
        static void Describe(F& fields) {
            ENGINE_FIELD(fields, FirstFrame);
            ENGINE_FIELD(fields, LastFrame);
        }
    };

    // Also while the run is paused and whatever the monster's state.
    void OnFrame() override;
    void UpdateRegularMovement() override;

    float SpeedMPS = 0;
    bool HasEastMovement = true;
    bool HasWestMovement = true;
    std::vector<AnimSection> StopSections;

    template <engine::FieldListOf<ObstacleMovementFSM> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, SpeedMPS);
        ENGINE_FIELD(fields, HasEastMovement);
        ENGINE_FIELD(fields, HasWestMovement);
        ENGINE_FIELD(fields, StopSections);
    }

protected:
    void StartMovement() override;

private:
    Heading NextHeading() const;
    bool InStopSection(int frame) const;

    bool _changedDirection = false;
    engine::Ref<squelbo::AnimatedSprite> _anim;
};

} // namespace squelbo
