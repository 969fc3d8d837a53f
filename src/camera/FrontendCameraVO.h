#pragma once

#include "camera/CameraNames.h"

namespace squelbo {

// A world-map camera preset, named for the map's reactions to its arrival.
struct FrontendCameraVO {
    CameraNames::Frontend CameraName = CameraNames::Frontend::HillSide;
};

} // namespace squelbo
