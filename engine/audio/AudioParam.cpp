#include "engine/audio/AudioParam.h"

#include "engine/text/Format.h"

namespace engine {

std::string_view AudioActionName(AudioAction action) {
    switch (action) {
    case AudioAction::Play:
        return "Play";
    case AudioAction::Stop:
        return "Stop";
    case AudioAction::Pause:
        return "Pause";
    case AudioAction::Unpause:
        return "Unpause";
    case AudioAction::SetVolume:
        return "SetVolume";
    case AudioAction::SetPitch:
        return "SetPitch";
    case AudioAction::SetSwitch:
        return "SetSwitch";
    }
    return "Reserved";
}

std::optional<float> AudioParam::Number() const {
    if (const float* number = std::get_if<float>(&_value)) {
        return *number;
    }
    return std::nullopt;
}

std::optional<std::string> AudioParam::Text() const {
    if (const std::string* text = std::get_if<std::string>(&_value)) {
        return *text;
    }
    return std::nullopt;
}

std::string AudioParam::ToString() const {
    if (const float* number = std::get_if<float>(&_value)) {
        return Format("{0}", *number);
    }
    if (const std::string* text = std::get_if<std::string>(&_value)) {
        return "\"" + *text + "\"";
    }
    return "none";
}

} // namespace engine
