#pragma once

#include "content/GameModeType.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace squelbo {

class LocalisableText;

// One game mode's element of the loading panel: shown for the mode being loaded.
class UIGameModeLoading final : public engine::Component {
public:
    // Shown, with its title, exactly when it is the mode being loaded.
    void SetupForGame(GameModeType current);
    // The main mode's element alone, without its title.
    void SetupForFrontend();

    GameModeType Mode = GameModeType::Quest;
    engine::Ref<LocalisableText> ModeTitle;

    template <engine::FieldListOf<UIGameModeLoading> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Mode);
        ENGINE_FIELD(fields, ModeTitle);
    }
};

} // namespace squelbo
