#include "run/CurrentGameMode.h"

#include "data/SaveData.h"
#include "run/GameModeController.h"
#include "run/GameModeState.h"
#include "run/InGameController.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace squelbo {
namespace {

// Whether this run has been told its rules are missing; a run's reset lets it say so again.
// The event's own reset drops the listener, so the flag only has to forget it.
struct MissingRulesReport {
    bool Reported = false;
    bool ListensForRuns = false;
};

MissingRulesReport missingRules;
engine::StaticResetFunction resetMissingRules([] { missingRules = MissingRulesReport(); });

void ReportMissingRules() {
    if (!missingRules.ListensForRuns) {
        missingRules.ListensForRuns = true;
        InGameController::StateChanged.Subscribe([](InGameController::State state) {
            if (state == InGameController::State::ResettingForRun) {
                missingRules.Reported = false;
            }
        });
    }
    if (missingRules.Reported) {
        return;
    }
    missingRules.Reported = true;
    engine::LogError("No game mode rules chosen for this run; playing by the base rules");
}

// Reads and writes nothing of its own and never touches the world, so it needs no object.
squelbo::GameModeState& BaseRules() {
    static squelbo::GameModeState rules;
    return rules;
}

} // namespace

GameModeType CurrentGameMode::Type() {
    const SaveData* save = SaveData::Instance();
    return save != nullptr ? save->GameMode.Current : GameModeType::Quest;
}

squelbo::GameModeState& CurrentGameMode::GameModeState() {
    const GameModeController* controller = GameModeController::Instance();
    if (squelbo::GameModeState* rules = controller != nullptr ? controller->GameMode() : nullptr) {
        return *rules;
    }
    ReportMissingRules();
    return BaseRules();
}

} // namespace squelbo
