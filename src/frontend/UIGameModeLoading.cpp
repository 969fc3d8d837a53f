#include "frontend/UIGameModeLoading.h"

#include "foundation/LocalisableText.h"

#include "engine/core/Object.h"

namespace squelbo {

void UIGameModeLoading::SetupForGame(GameModeType current) {
    const bool shown = Mode == current;
    GetObject().SetActive(shown);
    // The front-end view hid the title, and nothing else brings it back.
    if (shown && ModeTitle != nullptr) {
        ModeTitle->Activate(true);
    }
}

void UIGameModeLoading::SetupForFrontend() {
    GetObject().SetActive(Mode == GameModeType::Quest);
    if (ModeTitle != nullptr) {
        ModeTitle->Activate(false);
    }
}

} // namespace squelbo
