#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace squelbo {

class LocalisableText;

// The mode choice: the main mode always, MonsterLove as a button once the hill plays it, else
// greyed with the hill's name in its locked message.
class GameSelectPanelController final : public engine::Component {
public:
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
};

} // namespace squelbo
