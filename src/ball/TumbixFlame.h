#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string_view>

namespace squelbo {

class Tumbix;

// A flame that follows the ball from beside it, turned along its travel: the flame power-up's,
// which goes out once the ball is launched, or a strong flick's. It roars while it burns.
class TumbixFlame final : public engine::Component {
public:
    static constexpr std::string_view AudioEventFlameOn = "FlameOn";
    static constexpr std::string_view AudioEventFlameLoop = "FlameLoop";
    static constexpr std::string_view AudioEventFlameFade = "FlameFade";
    // A power-up flame burns just above the ground.
    static constexpr float PowerUpFlameHeight = 0.05f;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    bool FlickEffect = false;

    template <engine::FieldListOf<TumbixFlame> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, FlickEffect);
    }

private:
    engine::Vector3 _offset;
    engine::Ref<Tumbix> _tumbix;
};

} // namespace squelbo
