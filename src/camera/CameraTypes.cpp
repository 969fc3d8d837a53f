/*
 * Makes the camera types known to the content registry under the list name "camera", so that
 * content can refer to them by string. A single namespace-scope object does this through the
 * lambda it is constructed with, and nothing else in the file has to be called.
 */
#include "camera/CameraDirector.h"
#include "camera/CameraFollow.h"
#include "camera/CameraNames.h"
#include "camera/FrontendCameraDirector.h"
#include "camera/FrontendCameraVO.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("camera", [](engine::Registry& registry) {
    registry.Record<CameraFollow>("CameraFollow");
    registry.Component<CameraDirector>("CameraDirector");
    // Each name is paired with its value by hand, so a value added to Frontend needs a pair here
    // too.
    registry.Enumeration<CameraNames::Frontend>({{"HillSide", CameraNames::Frontend::HillSide},
                                                 {"HillSideBuyItem", CameraNames::Frontend::HillSideBuyItem},
                                                 {"Quib", CameraNames::Frontend::Quib},
                                                 {"Story", CameraNames::Frontend::Story}});
    registry.Record<FrontendCameraVO>("FrontendCameraVO");
    registry.Component<FrontendCameraDirector>("FrontendCameraDirector");
});

} // namespace
} // namespace squelbo
