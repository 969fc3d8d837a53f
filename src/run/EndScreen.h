#pragma once

#include "content/ClayCollection.h"
#include "run/InGameController.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string_view>

namespace squelbo {

// Keeps what a landed run brought home: its clay, and its metres as the "HighScore"
// preference (which nothing reads back yet). Enabled only while the run is landed.
class EndScreen final : public engine::Component {
public:
    static constexpr std::string_view HighScorePreference = "HighScore";

    void OnStart() override;

    ClayCollection ClayCollected;

    template <engine::FieldListOf<EndScreen> F>
    static void Describe(F&) {}

private:
    void OnStateChanged(InGameController::State state);

    engine::ScopedConnection _stateChanged;
};

} // namespace squelbo
