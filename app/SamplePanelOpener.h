#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace squelbo {

// The interface sample's one piece of flow: it pushes its panel on the panel stack at start, so
// the panel plays its way in as a screen of the game does.
class SamplePanelOpener : public engine::Component {
public:
    engine::Ref<engine::Object> Panel;

    template <engine::FieldListOf<SamplePanelOpener> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Panel);
    }

    void OnStart() override;

    static void Register();
};

} // namespace squelbo
