#pragma once

#include "engine/audio/AudioBus.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioPick : int { Random = 0, Sequence = 1 };

// The clips an event plays while a switch is set.
struct AudioSwitchClips {
    std::string _Switch;
    std::vector<std::string> _Clips;
};

// One event of a table: what plays when it is posted. Clips are content paths.
struct AudioEventDefinition {
    std::string _Name;
    AudioBus _Bus = AudioBus::SFX;
    std::vector<std::string> _Clips;
    AudioPick _Pick = AudioPick::Random;
    std::vector<AudioSwitchClips> _Switches;
    bool _Loop = false;
    float _Volume = 1;
    float _Pitch = 1;
    bool _Spatial = false;

    // The switch's clips when the event maps it, its own clips otherwise.
    const std::vector<std::string>& ClipsFor(std::string_view activeSwitch) const;
};

// The events of an audio template. The gateway registers the tables of every template it loads.
class AudioEventTable : public Component {
public:
    std::vector<AudioEventDefinition> _Events;

    const AudioEventDefinition* Find(std::string_view event) const;
    // Logs one error per clip the content does not have, naming the table and the clip, and
    // drops it, so posts play only clips that exist.
    void DropUnknownClips(std::string_view tableName);
};

} // namespace engine
