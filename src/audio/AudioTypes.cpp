/*
 * Hands the type list an "audio" callback that adds the audio components to the registry it is
 * given. The namespace-scope object exists for its constructor, which runs during static
 * initialisation; no other code here refers to it.
 */
#include "audio/AudioListenerController.h"
#include "audio/AvalancheAudio.h"
#include "audio/GameEventsAudio.h"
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
    registry.Component<GameEventsAudio>("GameEventsAudio");
    registry.Component<AvalancheAudio>("AvalancheAudio");
    registry.Component<AudioListenerController>("AudioListenerController");
});

} // namespace
} // namespace squelbo
