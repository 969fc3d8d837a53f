#pragma once

#include "foundation/ManagedComponent.h"

#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace squelbo {

class GameModeState;

// Picks the rules of the saved game mode at each run's reset, from the rules components on its
// own object, and keeps only those enabled.
class GameModeController final : public ManagedComponent {
public:
    static GameModeController* Instance() { return _instance.Get(); }

    void OnDestroy() override;
    void ResetForRun() override;

    // None until the first reset, or when this object lacks the mode's rules.
    GameModeState* GameMode() const { return _gameMode.Get(); }

protected:
    void OnAwake() override;

private:
    GameModeState* ChooseRules() const;

    engine::Ref<GameModeState> _gameMode;

    static inline engine::InstanceSlot<GameModeController> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Info, "More than one GameMode Instance"}};
};

} // namespace squelbo
