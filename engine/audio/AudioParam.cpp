/*
 * Stores, compares and prints the argument of a post. The kind decides which field counts: text
 * sits in the inline array or, when too long for it, in a string, and TextView hides that choice
 * from the other methods. Reading a param as the wrong kind gives an empty optional, not a
 * converted value.
 */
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
    // Reached by values outside the enumerators, such as 7; with no default case, compilers can
    // warn about an enumerator left out above.
    return "Reserved";
}

AudioParam::AudioParam(std::string_view value) : _kind(Kind::Text) {
    // 46 characters still fit inline and 47 go to the string. The array has no terminator, so
    // _inlineSize marks the end.
    if (value.size() <= InlineText) {
        value.copy(_inline.data(), value.size());
        _inlineSize = static_cast<std::uint8_t>(value.size());
    } else {
        _long = value;
    }
}

// An empty _long means the text is inline, which holds because the constructor fills _long only
// with texts longer than InlineText.
std::string_view AudioParam::TextView() const {
    return _long.empty() ? std::string_view(_inline.data(), _inlineSize) : std::string_view(_long);
}

std::optional<float> AudioParam::Number() const {
    if (_kind == Kind::Number) {
        return _number;
    }
    return std::nullopt;
}

std::optional<std::string_view> AudioParam::Text() const {
    if (_kind == Kind::Text) {
        return TextView();
    }
    return std::nullopt;
}

std::string AudioParam::ToString() const {
    switch (_kind) {
    case Kind::Number:
        return Format("{0}", _number);
    case Kind::Text: {
        std::string quoted(1, '"');
        quoted += TextView();
        quoted += '"';
        return quoted;
    }
    case Kind::None:
        break;
    }
    return "none";
}

bool AudioParam::operator==(const AudioParam& other) const {
    if (_kind != other._kind) {
        return false;
    }
    switch (_kind) {
    case Kind::Number:
        return _number == other._number;
    case Kind::Text:
        return TextView() == other.TextView();
    case Kind::None:
        break;
    }
    return true;
}

} // namespace engine
