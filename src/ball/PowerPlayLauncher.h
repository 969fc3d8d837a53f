#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/content/FieldList.h"
#include "engine/math/Vector3.h"

#include <string_view>

namespace engine {
class Animation;
}

namespace squelbo {

// Spends a power play: the launcher, in the hill's power-play colour, flies in along its clip
// and leaves a power-up pill where the ball will be in a moment. The run then spawns pills too.
class PowerPlayLauncher final : public engine::Component {
public:
    static constexpr std::string_view PowerPlayLaunchAnim = "Launch";
    // The pill lands where the ball will be this many seconds on, at least this far ahead of
    // it and this far inside the hill's edges.
    static constexpr float SecondsAhead = 2;
    static constexpr float LeastMetresAhead = 3;
    static constexpr float MetresInsideEdge = 2;

    static inline engine::Event<> PowerPlayLaunched;

    void OnCreate() override;

    void SetColoursToMatchHil();
    void Launch();
    // True while the launcher flies; the first call after it lands spawns the pill.
    bool UpdateAfterLaunch();

    const engine::Vector3& SpawnPoint() const { return _spawnPoint; }

    template <engine::FieldListOf<PowerPlayLauncher> F>
    static void Describe(F&) {}

private:
    engine::Animation* LaunchAnimation() const;
    bool Flying() const;
    engine::Vector3 LandingPoint() const;
    void SpawnPowerPlay() const;

    engine::Vector3 _spawnPoint;
};

} // namespace squelbo
