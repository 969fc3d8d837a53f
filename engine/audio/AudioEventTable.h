#pragma once

#include "engine/audio/AudioBus.h"
#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioPick : int { Random = 0, Sequence = 1 };

// The clips an event plays while a switch is set.
struct AudioSwitchClips {
    std::string Switch;
    std::vector<std::string> Clips;

    template <engine::FieldListOf<AudioSwitchClips> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Switch);
        ENGINE_FIELD(fields, Clips);
    }
};

// One event of a table: what plays when it is posted. Clips are content paths.
struct AudioEventDefinition {
    std::string Name;
    AudioBus Bus = AudioBus::SFX;
    std::vector<std::string> Clips;
    AudioPick Pick = AudioPick::Random;
    std::vector<AudioSwitchClips> Switches;
    bool Loop = false;
    float Volume = 1;
    float Pitch = 1;
    bool Spatial = false;

    template <engine::FieldListOf<AudioEventDefinition> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Name);
        ENGINE_FIELD(fields, Bus);
        ENGINE_FIELD(fields, Clips);
        ENGINE_FIELD(fields, Pick);
        ENGINE_FIELD(fields, Switches);
        ENGINE_FIELD(fields, Loop);
        ENGINE_FIELD(fields, Volume);
        ENGINE_FIELD(fields, Pitch);
        ENGINE_FIELD(fields, Spatial);
    }

    // The switch's clips when the event maps it, its own clips otherwise.
    const std::vector<std::string>& ClipsFor(std::string_view activeSwitch) const;
};

// The events of an audio template. The gateway registers the tables of every template it loads.
class AudioEventTable : public Component {
public:
    std::vector<AudioEventDefinition> Events;

    template <engine::FieldListOf<AudioEventTable> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Events);
    }

    const AudioEventDefinition* Find(std::string_view event) const;
    // Logs one error per clip the content does not have, naming the table and the clip, and
    // drops it, so posts play only clips that exist.
    void DropUnknownClips(std::string_view tableName);
};

} // namespace engine
