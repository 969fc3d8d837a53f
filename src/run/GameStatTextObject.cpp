/*
 * Writes one statistic onto a sign at each reset, taking the value and its surrounding text from a
 * subclass. Renderers are gathered once at creation, and Refresh then shows or hides them together
 * according to the value.
 */
#include "run/GameStatTextObject.h"

#include "foundation/Localization.h"
#include "run/InGameController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Format.h"
#include "engine/text/Strings.h"

#include <array>

namespace squelbo {

void GameStatTextObject::OnCreate() {
    for (engine::Renderer* renderer : GetObject().GetComponentsInChildren<engine::Renderer>(true)) {
        _renderers.emplace_back(renderer);
    }
    if (!DistanceTextMesh) {
        engine::LogError(engine::Format("GameStatTextObject {0} has no _DistanceTextMesh", GetObject().Name()));
    }
    _stateChanged = InGameController::StateChanged.SubscribeScoped([this](InGameController::State state) {
        if (state == InGameController::State::ResettingForRun) {
            Refresh();
        }
    });
}

void GameStatTextObject::OnDestroy() { _stateChanged.Disconnect(); }

void GameStatTextObject::Refresh() {
    _formatString = GetFormatString();
    const float value = GetStat();
    // Done before the text mesh is checked, so a sign without one still hides at 0.
    ShowRenderers(value > 0);
    engine::TextMesh* text = DistanceTextMesh.Get();
    if (text == nullptr) {
        return;
    }
    // The cap is written as it stands, ungrouped, so "99999+" reads the same in every language.
    const std::array<std::string, 1> number{Localization::PunctuatedNumber(value, Limit)};
    // The format is upper-cased before the number goes in, so "{0}m" becomes "{0}M" and the
    // number's own text is left alone.
    text->Text = Localization::ReplacePlaceholders(engine::ToUpper(_formatString), number);
}

void GameStatTextObject::ShowRenderers(bool show) {
    for (const engine::Ref<engine::Renderer>& renderer : _renderers) {
        // A renderer destroyed since creation is skipped.
        if (engine::Renderer* live = renderer.Get()) {
            live->SetEnabled(show);
        }
    }
}

} // namespace squelbo
