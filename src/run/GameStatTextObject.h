#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

#include <string>
#include <vector>

namespace squelbo {

// A sign on the hill showing one saved statistic as 3-D text, written at each reset. A value
// of 0 or less hides the whole sign.
class GameStatTextObject : public engine::Component {
public:
    // The sign's cap: a larger value shows as the cap and "+".
    static constexpr int Limit = 99999;

    void OnCreate() override;
    void OnDestroy() override;

    // The text the value goes into, at "{0}".
    virtual std::string GetFormatString() const { return "{0}"; }
    virtual float GetStat() const = 0;

    // Writes the sign from its value now.
    void Refresh();

    engine::Ref<engine::TextMesh> DistanceTextMesh;

    template <engine::FieldListOf<GameStatTextObject> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, DistanceTextMesh);
    }

private:
    void ShowRenderers(bool show);

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::string _formatString;
    engine::ScopedConnection _stateChanged;
};

} // namespace squelbo
