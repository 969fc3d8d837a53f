#pragma once

#include "run/InGameController.h"
#include "run/SquashedAmount.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <vector>

namespace squelbo {

enum class GameButtonType;
struct HSVColour;

// The run's overlay and results screen. Until the screens exist it stands in for their duties
// that move a run on: it dismisses the quest intro at once, the back key leaves the run as the
// quest intro's and the pause menu's quit would, a squash's clay reaches the counter at once,
// a landing settles the quest and goes straight to the results, and the results' two buttons
// play again or leave for the world map.
class FlyingGUIController final : public engine::Component {
public:
    // Called with the icon's amount when it reaches the clay counter.
    using AddAmountHandler = SquashedAmount::AddAmountHandler;

    static FlyingGUIController* Instance() { return _instance.Get(); }

    static inline engine::Event<> FinishedAnimatingResults;
    static inline engine::Event<> ReturnedToResults;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    // The clay a squash gave flies to the counter; no icon is drawn yet, so it arrives at once.
    void SpawnSquashedAmountIcon(int amount, const HSVColour& colour, const AddAmountHandler& addAmountHandler);

    // The star burst of a boss hit; the results screen draws it.
    void PlayBossHitAnim() {}

    template <engine::FieldListOf<FlyingGUIController> F>
    static void Describe(F&) {}

private:
    // What the screen does at its next frame call. Requested from events, never carried out
    // inside them: a state change made inside the run's StateChanged raise would reach the
    // later listeners before the change they are still hearing.
    enum class Step { None, DismissIntro, SettleLanding, ShowGameOverResults, ReturnToResults, PlayAgain, LeaveForMap };

    void OnStateChanged(InGameController::State state);
    void OnButtonPressed(GameButtonType button);
    static void SettleQuestAfterLanding();
    static void FinishResults();

    Step _next = Step::None;
    std::vector<engine::ScopedConnection> _subscriptions;

    static inline engine::InstanceSlot<FlyingGUIController> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one fflyingguicontroller instance"}};
};

} // namespace squelbo
