#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string_view>

namespace squelbo {

class ObstacleMould;

// How a walking monster moves in its Active fixed steps. The walkers themselves come with the
// monster looks; until then no template carries one and every monster stands still.
class ObstacleMovement : public engine::Component {
public:
    // Clockwise seen from above in steps of 45 degrees; North is down the hill.
    enum class Heading {
        North = 0,
        NorthEast = 1,
        East = 2,
        SouthEast = 3,
        South = 4,
        SouthWest = 5,
        West = 6,
        NorthWest = 7,
        Stationary = 8,
        NumHeadings = 9,
    };

    // Also the name of the monster's walking animation; "Default" when it stands still.
    static std::string_view AnimationName(Heading heading);

    void OnCreate() override;

    virtual void UpdateRegularMovement() = 0;
    virtual void OnBounce() {}
    virtual void SetStartPosition(const engine::Vector3& /*position*/) {}

protected:
    float HillHalfWidth() const;

    engine::Ref<ObstacleMould> _obstacle;
    Heading Direction = Heading::North;
};

} // namespace squelbo
