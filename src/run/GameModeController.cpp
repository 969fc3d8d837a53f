/*
 * Chooses one set of rules from the components on its own object, according to the current game
 * mode, and hands it the reset. ResetForRun does the switching and ChooseRules the lookup, which
 * reports a missing component and returns null.
 */
#include "run/GameModeController.h"

#include "run/CurrentGameMode.h"
#include "run/GameModeStateMonsterLove.h"
#include "run/GameModeStateQuest.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Format.h"

namespace squelbo {

void GameModeController::OnAwake() { _instance.Register(*this); }

void GameModeController::OnDestroy() { _instance.Clear(*this); }

void GameModeController::ResetForRun() {
    GameModeState* chosen = ChooseRules();
    _gameMode = chosen;
    for (GameModeState* rules : GetObject().GetComponents<GameModeState>()) {
        // With nothing chosen this disables all the rules, so those of the previous run do not
        // stay on.
        rules->SetEnabled(rules == chosen);
    }
    if (chosen != nullptr) {
        // Comes after the loop, so the chosen rules are already enabled and the others off when
        // they prepare for the run.
        chosen->OnResetForRun();
    }
}

// A mode the game does not know plays by the Quest rules, so a run always has rules.
GameModeState* GameModeController::ChooseRules() const {
    const GameModeType mode = CurrentGameMode::Type();
    if (mode == GameModeType::MonsterLove) {
        GameModeState* rules = GetComponent<GameModeStateMonsterLove>();
        if (rules == nullptr) {
            engine::LogError("GameModeController has no GameModeStateMonsterLove beside it");
        }
        return rules;
    }
    if (mode != GameModeType::Quest) {
        engine::LogWarning(
            engine::Format("Game mode {0} is not a game mode; playing by the Quest rules", static_cast<int>(mode)));
    }
    GameModeState* rules = GetComponent<GameModeStateQuest>();
    if (rules == nullptr) {
        engine::LogError("GameModeController has no GameModeStateQuest beside it");
    }
    return rules;
}

} // namespace squelbo
