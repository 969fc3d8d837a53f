#include "engine/audio/AudioEventTable.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h" // before the store: its templates hold object handles

namespace engine {

const std::vector<std::string>& AudioEventDefinition::ClipsFor(std::string_view activeSwitch) const {
    if (!activeSwitch.empty()) {
        for (const AudioSwitchClips& entry : _Switches) {
            if (entry._Switch == activeSwitch) {
                return entry._Clips;
            }
        }
    }
    return _Clips;
}

const AudioEventDefinition* AudioEventTable::Find(std::string_view event) const {
    for (const AudioEventDefinition& definition : _Events) {
        if (definition._Name == event) {
            return &definition;
        }
    }
    return nullptr;
}

void AudioEventTable::DropUnknownClips(std::string_view tableName) {
    const ContentStore& store = ContentStore::Instance();
    for (AudioEventDefinition& definition : _Events) {
        const auto unknown = [&](const std::string& clip) {
            if (store.Contains(clip)) {
                return false;
            }
            LogError("Audio table '" + std::string(tableName) + "', event '" + definition._Name + "': unknown clip '" +
                     clip + "'");
            return true;
        };
        std::erase_if(definition._Clips, unknown);
        for (AudioSwitchClips& entry : definition._Switches) {
            std::erase_if(entry._Clips, unknown);
        }
    }
}

} // namespace engine
