#pragma once

#include "run/InGameController.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace squelbo {

// Shows its object, with everything below it, only in the run states listed. Until the first
// change after its creation the object keeps the active flag its content gave it.
class EnableOnState final : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    std::vector<InGameController::State> EnabledStates;

    template <engine::FieldListOf<EnableOnState> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, EnabledStates);
    }

private:
    void OnStateChanged(InGameController::State state);

    engine::ScopedConnection _stateChanged;
};

} // namespace squelbo
