#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace squelbo {

class LocalisableText;

// The mode choice: the main mode always, MonsterLove as a button once the hill plays it, else
// greyed with the hill's name in its locked message.
class GameSelectPanelController final : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::Object> TumbixsAdventure;
    engine::Ref<engine::Object> MLLocked;
    engine::Ref<engine::Object> MLUnlocked;
    engine::Ref<LocalisableText> UnlockMLText;

    template <engine::FieldListOf<GameSelectPanelController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, TumbixsAdventure);
        ENGINE_FIELD(fields, MLLocked);
        ENGINE_FIELD(fields, MLUnlocked);
        ENGINE_FIELD(fields, UnlockMLText);
    }

private:
    void ShowChoice();
    void ReportMissingGroups();

    engine::ScopedConnection _panelActivated;
    bool _reportedMissing = false;
};

} // namespace squelbo
