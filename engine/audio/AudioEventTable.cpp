/*
 * Looks up events by name, picks the clip list for the active switch, and strips clips the content
 * store does not hold. Lookups hand out pointers and references into the table itself, so
 * DropUnknownClips, which edits those lists in place, belongs before them.
 */
#include "engine/audio/AudioEventTable.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h" // before the store: its templates hold object handles

namespace engine {

// A mapped switch wins even if its clip list is empty; only an unmapped or empty switch falls back
// to Clips.
const std::vector<std::string>& AudioEventDefinition::ClipsFor(std::string_view activeSwitch) const {
    if (!activeSwitch.empty()) {
        for (const AudioSwitchClips& entry : Switches) {
            if (entry.Switch == activeSwitch) {
                return entry.Clips;
            }
        }
    }
    return Clips;
}

// The first definition wins when names repeat. The pointer is into Events and dies when that
// vector reallocates.
const AudioEventDefinition* AudioEventTable::Find(std::string_view event) const {
    for (const AudioEventDefinition& definition : Events) {
        if (definition.Name == event) {
            return &definition;
        }
    }
    return nullptr;
}

void AudioEventTable::DropUnknownClips(std::string_view tableName) {
    const ContentStore& store = ContentStore::Instance();
    for (AudioEventDefinition& definition : Events) {
        const auto unknown = [&](const std::string& clip) {
            if (store.Contains(clip)) {
                return false;
            }
            LogError("Audio table '" + std::string(tableName) + "', event '" + definition.Name + "': unknown clip '" +
                     clip + "'");
            return true;
        };
        std::erase_if(definition.Clips, unknown);
        for (AudioSwitchClips& entry : definition.Switches) {
            std::erase_if(entry.Clips, unknown);
        }
    }
}

} // namespace engine
