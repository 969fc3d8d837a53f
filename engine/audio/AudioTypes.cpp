/*
 * Ties the audio types to the names that content uses for them and sets the loader for sound
 * files. The names are plain strings, separate from the C++ identifiers, so renaming a type leaves
 * them alone.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioBankLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Registry.h"

namespace engine {

void RegisterAudioTypes() {
    Registry& registry = Registry::Instance();
    registry.Enumeration<AudioBus>({{"SFX", AudioBus::SFX}, {"Music", AudioBus::Music}});
    registry.Enumeration<AudioPick>({{"Random", AudioPick::Random}, {"Sequence", AudioPick::Sequence}});
    registry.Record<AudioSwitchClips>("AudioSwitchClips");
    // The content name here is shorter than the type's name, AudioEventDefinition.
    registry.Record<AudioEventDefinition>("AudioEvent");
    registry.Component<AudioEventTable>("AudioEventTable");
    registry.Component<AudioListener>("AudioListener");
    registry.Record<AudioBank>("AudioBank");
    registry.Component<AudioBankLoader>("AudioBankLoader");
    // This loader only records the path; decoding is left to the backend.
    ContentStore::Instance().RegisterLoader(".wav", AudioClip::Load);
}

} // namespace engine
