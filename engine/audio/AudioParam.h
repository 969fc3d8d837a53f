#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// What a post asks of an event. The numbers are part of the content and save format; 7 and
// above are reserved and accepted without effect.
enum class AudioAction : int { Play = 0, Stop = 1, Pause = 2, Unpause = 3, SetVolume = 4, SetPitch = 5, SetSwitch = 6 };

std::string_view AudioActionName(AudioAction action);

// The argument of a post: nothing, a number (volume, pitch) or a name (switch).
class AudioParam {
public:
    AudioParam() = default;
    AudioParam(float value) : _value(value) {}
    AudioParam(double value) : _value(static_cast<float>(value)) {}
    AudioParam(int value) : _value(static_cast<float>(value)) {}
    AudioParam(std::string value) : _value(std::move(value)) {}
    AudioParam(std::string_view value) : _value(std::string(value)) {}
    AudioParam(const char* value) : _value(std::string(value)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(_value); }
    std::optional<float> Number() const;
    std::optional<std::string> Text() const;
    // "none", the number, or the text in quotes; for logs and recordings.
    std::string ToString() const;

    bool operator==(const AudioParam& other) const = default;

private:
    std::variant<std::monostate, float, std::string> _value;
};

} // namespace engine
