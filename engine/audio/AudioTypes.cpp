#include "engine/audio/AudioTypes.h"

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
    registry.Record<AudioSwitchClips>("AudioSwitchClips")
        .Field("_Switch", &AudioSwitchClips::_Switch)
        .Field("_Clips", &AudioSwitchClips::_Clips);
    registry.Record<AudioEventDefinition>("AudioEvent")
        .Field("_Name", &AudioEventDefinition::_Name)
        .Field("_Bus", &AudioEventDefinition::_Bus)
        .Field("_Clips", &AudioEventDefinition::_Clips)
        .Field("_Pick", &AudioEventDefinition::_Pick)
        .Field("_Switches", &AudioEventDefinition::_Switches)
        .Field("_Loop", &AudioEventDefinition::_Loop)
        .Field("_Volume", &AudioEventDefinition::_Volume)
        .Field("_Pitch", &AudioEventDefinition::_Pitch)
        .Field("_Spatial", &AudioEventDefinition::_Spatial);
    registry.Component<AudioEventTable>("AudioEventTable").Field("_Events", &AudioEventTable::_Events);
    registry.Component<AudioListener>("AudioListener");
    ContentStore::Instance().RegisterLoader(".wav", AudioClip::Load);
}

} // namespace engine
