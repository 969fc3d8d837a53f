#pragma once

#include "run/InGameController.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <deque>

namespace squelbo {

class Gouge;

// Creates the gouges and keeps at most two of them live: a third makes the oldest die. A run
// reset or the flight clears them all.
class GougeManager final : public engine::Component {
public:
    static constexpr int MaxGougesAtOnce = 3;

    static GougeManager* Instance() { return _instance.Get(); }

    // None while gouging is not allowed.
    Gouge* StartNewGouge(const engine::Vector3& point, bool newInput);
    int NumGouges() const { return static_cast<int>(_gouges.size()); }

    void OnCreate() override;
    void OnDestroy() override;

    bool GougingAllowed = true;

    template <engine::FieldListOf<GougeManager> F>
    static void Describe(F&) {}

private:
    void OnStateChanged(InGameController::State state);
    void DestroyQueuedGouges();

    std::deque<engine::Ref<Gouge>> _gouges;
    engine::ScopedConnection _stateChanged;

    static inline engine::InstanceSlot<GougeManager> _instance{{engine::SecondInstance::Replace}};
};

} // namespace squelbo
