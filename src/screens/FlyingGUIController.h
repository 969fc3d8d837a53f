#pragma once

#include "run/SquashedAmount.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <functional>
#include <vector>

namespace squelbo {

enum class GameButtonType;
struct HSVColour;

// The run's overlay and results screen. Until the screens exist it stands in for three of their
// duties: it dismisses the quest intro at once, the back key leaves the run as the quest
// intro's and the pause menu's quit would, and a squash's clay reaches the counter at once.
class FlyingGUIController final : public engine::Component {
public:
    // Called with the icon's amount when it reaches the clay counter.
    using AddAmountHandler = SquashedAmount::AddAmountHandler;

    static FlyingGUIController* Instance() { return _instance.Get(); }

    static inline engine::Event<> FinishedAnimatingResults;
    static inline engine::Event<> ReturnedToResults;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    // The clay a squash gave flies to the counter; no icon is drawn yet, so it arrives at once.
    void SpawnSquashedAmountIcon(int amount, const HSVColour& colour, const AddAmountHandler& addAmountHandler);

    // The star burst of a boss hit; the results screen draws it.
    void PlayBossHitAnim() {}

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
