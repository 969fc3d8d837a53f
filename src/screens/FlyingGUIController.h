#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <vector>

namespace squelbo {

enum class GameButtonType;

// The run's overlay and results screen. Until the screens exist it stands in for two of their
// duties: it dismisses the quest intro at once, and the back key leaves the run as the quest
// intro's and the pause menu's quit would.
class FlyingGUIController final : public engine::Component {
public:
    static FlyingGUIController* Instance() { return _instance.Get(); }

    static inline engine::Event<> FinishedAnimatingResults;
    static inline engine::Event<> ReturnedToResults;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    template <engine::FieldListOf<FlyingGUIController> F>
    static void Describe(F&) {}

private:
    void OnButtonPressed(GameButtonType button);

    // Set when the run reaches WaitingToRoll; the intro is dismissed in the next frame call,
    // never inside the state change, whose later listeners would hear the states out of order.
    bool _questIntroShowing = false;
    std::vector<engine::ScopedConnection> _subscriptions;

    static inline engine::InstanceSlot<FlyingGUIController> _instance{{engine::SecondInstance::Replace}};
};

} // namespace squelbo
