#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace squelbo {

class ObstacleMould;
class SquashMark;

// The splat marks squashed monsters leave on the ball. The marks themselves are not drawn yet:
// a squash leaves none, and so a bounce never knocks one off.
class SquashMarkController final : public engine::Component {
public:
    void AddMark(const engine::Quaternion& ballRotation, ObstacleMould& monster);
    // The newest of two or more marks comes off; none while there are fewer.
    SquashMark* LoseTopLayer();

    template <engine::FieldListOf<SquashMarkController> F>
    static void Describe(F&) {}
};

} // namespace squelbo
