#pragma once

#include "ui/UIEventType.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace squelbo {

// A panel's part in its own transitions: the panel stack calls TransitionOn when the panel
// comes on and TransitionOff when it goes; this one sends its configured event on the way in
// and reports the way out as finished at once.
class UIPanelTransitionBasic : public engine::Component {
public:
    virtual void TransitionOn();
    virtual void TransitionOff();

    UIEventType EventOnTransitionOn = UIEventType::None;
    engine::Ref<engine::Object> Panel;

    template <engine::FieldListOf<UIPanelTransitionBasic> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, EventOnTransitionOn);
        ENGINE_FIELD(fields, Panel);
    }
};

} // namespace squelbo
