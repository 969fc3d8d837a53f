#pragma once

#include "ui/WidgetPanelManager.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace squelbo {

// How the panel stack treats the panel this sits on: the whole tree or its root alone, and
// whether its "TransIn"/"TransOut" clips play. A panel without one is a whole tree with clips.
class WidgetPanelController : public engine::Component {
public:
    WidgetPanelManager::TransitionType TransitionType = WidgetPanelManager::TransitionType::activateRecursively;
    bool SurpressAutoAnimations = false;

    template <engine::FieldListOf<WidgetPanelController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, TransitionType);
        ENGINE_FIELD(fields, SurpressAutoAnimations);
    }
};

} // namespace squelbo
