#pragma once

#include "foundation/ManagedComponent.h"

#include "engine/content/FieldList.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <string_view>

namespace squelbo {

// The world map. Until the map's hills and stations exist it offers one 3-D play button: each
// frame it picks the world-map object under the cursor, and a release over "PlayButton" is the
// request to play.
class FrontendWorldController final : public ManagedComponent {
public:
    static constexpr std::string_view PlayButtonName = "PlayButton";
    static constexpr float MaxButtonDistance = 100.0f;

    static FrontendWorldController* Instance() { return _instance.Get(); }

    static inline engine::Event<> StartGamePressed;

    void OnFrame() override;
    void OnDestroy() override;

    template <engine::FieldListOf<FrontendWorldController> F>
    static void Describe(F&) {}

protected:
    void OnAwake() override { _instance.Register(*this); }

private:
    void CheckButtonPresses();

    static inline engine::InstanceSlot<FrontendWorldController> _instance{{engine::SecondInstance::Replace}};
};

} // namespace squelbo
