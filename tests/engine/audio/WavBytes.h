#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine::test {

// Builds WAV files byte by byte, so each test shows exactly what the decoder is given.
struct WavBytes {
    std::vector<std::uint8_t> Bytes;

    WavBytes& Id(const char* id) {
        Bytes.insert(Bytes.end(), id, id + 4);
        return *this;
    }
    WavBytes& U16(std::uint16_t value) {
        Bytes.push_back(static_cast<std::uint8_t>(value));
        Bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        return *this;
    }
    WavBytes& U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value));
        return U16(static_cast<std::uint16_t>(value >> 16));
    }
    WavBytes& Raw(const std::vector<std::uint8_t>& bytes) {
        Bytes.insert(Bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    WavBytes& Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
        const auto block = static_cast<std::uint16_t>(channels * bits / 8);
        return Id("fmt ").U32(16).U16(tag).U16(channels).U32(rate).U32(rate * block).U16(block).U16(bits);
    }
    // The RIFF header with the size of what follows; call last, it goes in front.
    std::vector<std::uint8_t> Riff() const {
        WavBytes head;
        head.Id("RIFF").U32(static_cast<std::uint32_t>(Bytes.size() + 4)).Id("WAVE");
        head.Raw(Bytes);
        return head.Bytes;
    }
};

// A complete 16-bit PCM file of the given interleaved samples in [-1, 1].
inline std::vector<std::uint8_t> Pcm16Wav(const std::vector<float>& samples, int channels = 1, int rate = 48000) {
    WavBytes wav;
    wav.Format(1, static_cast<std::uint16_t>(channels), static_cast<std::uint32_t>(rate), 16);
    wav.Id("data").U32(static_cast<std::uint32_t>(samples.size() * 2));
    for (const float sample : samples) {
        wav.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767.0f))));
    }
    return wav.Riff();
}

// A constant level: flat signals make levels, pans and gains exact to check.
inline std::vector<float> Constant(int frames, float level) {
    return std::vector<float>(static_cast<std::size_t>(frames), level);
}

inline std::vector<float> Sine(int frames, float hertz, float amplitude, int rate = 48000) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float seconds = static_cast<float>(i) / static_cast<float>(rate);
        samples[static_cast<std::size_t>(i)] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hertz * seconds);
    }
    return samples;
}

// A fresh folder per process: other build trees may run the same tests at the same time.
inline std::filesystem::path TempAudioDir(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("squelbo-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// 32-bit float samples, for ramps that must come back exactly.
inline std::vector<std::uint8_t> FloatWav(const std::vector<float>& samples, int channels = 1, int rate = 48000) {
    WavBytes wav;
    wav.Format(3, static_cast<std::uint16_t>(channels), static_cast<std::uint32_t>(rate), 32);
    wav.Id("data").U32(static_cast<std::uint32_t>(samples.size() * 4));
    for (const float sample : samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &sample, sizeof bits);
        wav.U32(bits);
    }
    return wav.Riff();
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

} // namespace engine::test
