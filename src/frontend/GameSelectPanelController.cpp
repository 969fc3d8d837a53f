/*
 * Chooses which mode groups the panel shows, from the current hill's progress. OnEnable applies
 * the choice at once and subscribes to panel activation, so that ShowChoice runs again when this
 * panel is reported on; OnDisable drops the subscription and hides the groups.
 */
#include "frontend/GameSelectPanelController.h"

#include "data/HillData.h"
#include "foundation/LegacyEngine.h"
#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"
#include "ui/WidgetPanelManager.h"

#include "engine/core/Log.h"

#include <array>
#include <string>

namespace squelbo {
namespace {

// Without a current hill or a record for it the mode counts as locked, so ShowChoice has only two
// cases to handle.
bool MonsterLovePlayable() {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillData* record = hill != nullptr ? hill->ProgressData() : nullptr;
    return record != nullptr && record->MonsterLoveUnlocked();
}

} // namespace

// The panel stack activates the root first and every child after it, which would show both
// MonsterLove groups again; the choice is made once more when the stack reports the panel on.
void GameSelectPanelController::OnEnable() {
    ShowChoice();
    _panelActivated = WidgetPanelManager::PanelActivated.SubscribeScoped([this](engine::Object* panel) {
        // The event reports whichever panel was activated, so the others are filtered out here.
        if (panel == &GetObject()) {
            ShowChoice();
        }
    });
}

void GameSelectPanelController::OnDisable() {
    // Disconnected first, so that no activation report can show the groups again once they are
    // hidden.
    _panelActivated.Disconnect();
    LegacyEngine::SetActiveRecursively(TumbixsAdventure, false);
    LegacyEngine::SetActiveRecursively(MLLocked, false);
    LegacyEngine::SetActiveRecursively(MLUnlocked, false);
}

void GameSelectPanelController::ShowChoice() {
    ReportMissingGroups();
    LegacyEngine::SetActiveRecursively(TumbixsAdventure, true);
    const bool playable = MonsterLovePlayable();
    if (!playable && UnlockMLText != nullptr) {
        const CurrentHill* hill = CurrentHill::Instance();
        const std::array<std::string, 1> name{hill != nullptr ? hill->LocalisedName() : std::string()};
        UnlockMLText->SetText(Localization::ReplacePlaceholders(Localization::Get("MONSTERLOVE_Locked"), name));
    }
    // The two groups get opposite values, so the locked and the playable one are not shown
    // together.
    LegacyEngine::SetActiveRecursively(MLLocked, !playable);
    LegacyEngine::SetActiveRecursively(MLUnlocked, playable);
}

void GameSelectPanelController::ReportMissingGroups() {
    if (_reportedMissing) {
        return;
    }
    // Set before the checks, so each missing field is logged once per component although
    // ShowChoice runs on every enable and activation.
    _reportedMissing = true;
    const std::string where = "GameSelectPanelController on '" + GetObject().Name() + "' in scene '" +
                              GetObject().SceneName() + "': ";
    const std::array<std::pair<const char*, bool>, 4> fields{{{"_TumbixsAdventure", TumbixsAdventure != nullptr},
                                                              {"_MLLocked", MLLocked != nullptr},
                                                              {"_MLUnlocked", MLUnlocked != nullptr},
                                                              {"_UnlockMLText", UnlockMLText != nullptr}}};
    for (const auto& [field, set] : fields) {
        if (!set) {
            engine::LogError(where + field + " is not set; the mode choice goes on without it");
        }
    }
}

} // namespace squelbo
