#include "camera/CameraDirector.h"
#include "camera/CameraFollow.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("camera", [](engine::Registry& registry) {
    registry.Record<CameraFollow>("CameraFollow");
    registry.Component<CameraDirector>("CameraDirector");
});

} // namespace
} // namespace squelbo
