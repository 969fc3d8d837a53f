#pragma once

#include "camera/FrontendCameraVO.h"

#include "engine/core/Event.h"

namespace squelbo {

// The world map's directed camera. It does not move between presets yet: the map's camera rests
// on the hill side, so no arrival is announced and there is nothing to make idle.
class FrontendCameraDirector {
public:
    static inline engine::Event<const FrontendCameraVO&> CameraReadyEvent;

    static void SetCameraIdle() {}
};

} // namespace squelbo
