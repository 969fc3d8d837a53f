#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded sound file: interleaved float samples in [-1, 1], one or two channels, at the
// file's own rate. Decoding checks every size against the bytes there are, so a broken file
// gives a reason instead of a read past the end.
class WavFile {
public:
    // RIFF/WAVE with PCM (8, 16, 24 or 32 bits) or IEEE float (32 bits) samples, plain or
    // extensible format chunk.
    static std::optional<WavFile> Decode(std::span<const std::uint8_t> bytes, std::string& reason);
    static std::optional<WavFile> Read(const std::string& filePath, std::string& reason);

    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    int Frames() const { return static_cast<int>(_samples.size()) / _channels; }
    float Seconds() const { return static_cast<float>(Frames()) / static_cast<float>(_sampleRate); }
    // The sample of one channel at a frame; a mono file answers the same for both channels.
    float Sample(int frame, int channel) const {
        return _samples[static_cast<std::size_t>(frame * _channels + (channel < _channels ? channel : 0))];
    }

private:
    WavFile(int sampleRate, int channels, std::vector<float> samples)
        : _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)) {}

    int _sampleRate = 1;
    int _channels = 1;
    std::vector<float> _samples;
};

} // namespace engine
