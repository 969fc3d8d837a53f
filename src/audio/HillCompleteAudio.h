#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace squelbo {

// Plays the jingle when a cast purchase completes a hill, or every hill. The save cannot post
// it itself, since the gateway reads the save.
class HillCompleteAudio final : public engine::Component {
public:
    static constexpr const char* EventName = "HillComplete";

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::ScopedConnection _hillCompleted;
    engine::ScopedConnection _allHillsCompleted;
};

} // namespace squelbo
