#pragma once

#include "foundation/ManagedComponent.h"
#include "run/InGameController.h"

#include "engine/content/FieldList.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"

#include <string_view>
#include <vector>

namespace engine {
class Object;
class Transform;
} // namespace engine

namespace squelbo {

class HillBottomRiser;

// The hill's bottom: the landscape round the boss, its lights and the boss's stand, laid at the
// hill's end at every reset and kept in line with the ball until its final moments; its risers
// come up out of the ground over the approach.
class HillBottomController final : public ManagedComponent {
public:
    static constexpr std::string_view BossMonsterPositionName = "BossMonsterPosition";

    // Where the boss stands; none when the bottom has no such node.
    static engine::Transform* BossMonsterTransform();

    void ResetForRun() override;
    void OnFrame() override;
    void OnDestroy() override;

    engine::Object* BossMonsterObject() const { return _bossMonsterObject.Get(); }
    const std::vector<engine::Ref<HillBottomRiser>>& Risers() const { return _bottomRisers; }

    engine::Ref<engine::Object> Landscape;
    engine::Ref<engine::Object> Lights;

    template <engine::FieldListOf<HillBottomController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Landscape);
        ENGINE_FIELD(fields, Lights);
    }

protected:
    void OnAwake() override;
    void OnRunStarted() override;

private:
    void OnInGameStateChanged(InGameController::State state);
    void ReportMissing(const char* field) const;
    void PlaceBoss();
    void FollowBall();

    engine::Ref<engine::Object> _bossMonsterObject;
    std::vector<engine::Ref<HillBottomRiser>> _bottomRisers;
    engine::ScopedConnection _stateChanged;
    bool _ownsStand = false;

    static inline engine::Ref<engine::Object> _bossMonsterPosition;
    static inline engine::StaticResetFunction _resetBossMonsterPosition{[] { _bossMonsterPosition.Reset(); }};
};

} // namespace squelbo
