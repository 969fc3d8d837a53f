#pragma once

#include "hill/HillCollapser.h"

#include "engine/audio/AudioParam.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string_view>
#include <vector>

namespace squelbo {

// Keeps the avalanche's positioned rumble in step with the avalanche and at its front, level with
// the ball across the hill.
class AvalancheAudio final : public engine::Component {
public:
    static constexpr std::string_view EventName = "Avalanche";

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnAvalancheState(HillCollapser::State state);
    void OnUnpaused();
    bool Post(engine::AudioAction action);

    std::vector<engine::ScopedConnection> _subscriptions;
};

} // namespace squelbo
