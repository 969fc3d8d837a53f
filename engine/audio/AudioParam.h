#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a post asks of an event. The numbers are part of the content and save format; 7 and
// above are reserved and accepted without effect.
enum class AudioAction : int { Play = 0, Stop = 1, Pause = 2, Unpause = 3, SetVolume = 4, SetPitch = 5, SetSwitch = 6 };

std::string_view AudioActionName(AudioAction action);

// The argument of a post: nothing, a number (volume, pitch) or a name (switch).
//
// Posts build one on every call, often from a switch name, so names up to InlineText characters
// are kept in the param itself and building or copying one allocates nothing.
class AudioParam {
public:
    static constexpr std::size_t InlineText = 46;

    AudioParam() = default;
    AudioParam(float value) : _kind(Kind::Number), _number(value) {}
    AudioParam(double value) : AudioParam(static_cast<float>(value)) {}
    AudioParam(int value) : AudioParam(static_cast<float>(value)) {}
    AudioParam(std::string_view value);
    AudioParam(const std::string& value) : AudioParam(std::string_view(value)) {}
    AudioParam(const char* value) : AudioParam(std::string_view(value)) {}

    bool IsNone() const { return _kind == Kind::None; }
    std::optional<float> Number() const;
    // Valid while the param lives.
    std::optional<std::string_view> Text() const;
    // "none", the number, or the text in quotes; for logs and recordings.
    std::string ToString() const;

    bool operator==(const AudioParam& other) const;

private:
    enum class Kind : std::uint8_t { None, Number, Text };

    std::string_view TextView() const;

    Kind _kind = Kind::None;
    std::uint8_t _inlineSize = 0;
    float _number = 0;
    std::array<char, InlineText> _inline{};
    std::string _long; // only for texts that do not fit inline
};

} // namespace engine
