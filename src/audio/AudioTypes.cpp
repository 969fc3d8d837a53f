#include "audio/HillCompleteAudio.h"
#include "audio/InGameAudio.h"
#include "audio/MusicController.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("audio", [](engine::Registry& registry) {
    registry.Component<InGameAudio>("InGameAudio");
    registry.Component<MusicController>("MusicController");
    registry.Component<HillCompleteAudio>("HillCompleteAudio");
});

} // namespace
} // namespace squelbo
