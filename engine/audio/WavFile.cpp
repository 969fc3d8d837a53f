/*
 * Turns the bytes of a WAV file into float samples, refusing bad input with a reason. Read pulls
 * the file into memory and hands it to Decode, which finds the chunks, has ParseFormat check the
 * format, and only then converts the data. Later steps lean on those checks: an accepted format
 * has a nonzero frame size and a sample width that DecodeSample knows.
 */
#include "engine/audio/WavFile.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace engine {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t PlainFormatSize = 16;
constexpr std::size_t ExtensibleFormatSize = 40;
constexpr std::size_t SubFormatOffset = 24;
constexpr std::uint32_t MaxSampleRate = 768000;

// WAV numbers are little-endian, so the low byte comes first: 0x44 0xAC reads as 0xAC44, or 44100.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t U32(const std::uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would not
    // fit after shifting by 24.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Compares four bytes with no bounds check, so the caller must know that at + 4 lies within the
// data.
bool IsId(std::span<const std::uint8_t> bytes, std::size_t at, const char* id) {
    return std::memcmp(bytes.data() + at, id, 4) == 0;
}

struct Format {
    std::uint16_t Tag = 0;
    int Channels = 0;
    std::uint32_t SampleRate = 0;
    int BlockAlign = 0;
    int Bits = 0;
};

// Works on the chunk body, without its 8-byte header. Fills reason whenever it returns nothing.
std::optional<Format> ParseFormat(std::span<const std::uint8_t> chunk, std::string& reason) {
    if (chunk.size() < PlainFormatSize) {
        reason = "format chunk is too short";
        return std::nullopt;
    }
    // Bytes 8 to 11, the average byte rate, are skipped because nothing here needs them.
    Format format{U16(&chunk[0]), U16(&chunk[2]), U32(&chunk[4]), U16(&chunk[12]), U16(&chunk[14])};
    if (format.Tag == FormatExtensible) {
        if (chunk.size() < ExtensibleFormatSize) {
            reason = "extensible format chunk is too short";
            return std::nullopt;
        }
        format.Tag = U16(&chunk[SubFormatOffset]); // the GUID's first two bytes are the plain tag
    }
    // Checked after the extensible tag has been replaced, so both header forms pass through the
    // same test.
    const bool pcm =
        format.Tag == FormatPcm && (format.Bits == 8 || format.Bits == 16 || format.Bits == 24 || format.Bits == 32);
    const bool floats = format.Tag == FormatFloat && format.Bits == 32;
    if (!pcm && !floats) {
        reason = "unsupported sample format (tag " + std::to_string(format.Tag) + ", " + std::to_string(format.Bits) +
                 " bits)";
        return std::nullopt;
    }
    if (format.Channels != 1 && format.Channels != 2) {
        reason = "unsupported channel count " + std::to_string(format.Channels);
        return std::nullopt;
    }
    // The upper bound also lets Decode cast the rate to int without loss.
    if (format.SampleRate == 0 || format.SampleRate > MaxSampleRate) {
        reason = "unsupported sample rate " + std::to_string(format.SampleRate);
        return std::nullopt;
    }
    // 16-bit stereo must declare 2 * 16 / 8 = 4 bytes. Decode steps through samples by their
    // width, so padded frames would be misread.
    if (format.BlockAlign != format.Channels * format.Bits / 8) {
        reason = "block size " + std::to_string(format.BlockAlign) + " does not match the sample format";
        return std::nullopt;
    }
    return format;
}

// Needs a format accepted by ParseFormat and a full sample's bytes at p. Integer samples are
// scaled to the range from -1 up to just under 1.
float DecodeSample(const std::uint8_t* p, const Format& format) {
    if (format.Tag == FormatFloat) {
        float value = 0;
        // Copying the bytes avoids reading a float through a pointer that may not be aligned for
        // one.
        std::memcpy(&value, p, sizeof value);
        return std::isfinite(value) ? value : 0.0f; // one bad sample must not poison the whole mix
    }
    switch (format.Bits) {
    // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255 becomes
    // about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
    case 24: {
        // Shift into the top of an int32 so the sign extends.
        const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                     static_cast<std::uint32_t>(p[1]) << 16 |
                                                     static_cast<std::uint32_t>(p[2]) << 24);
        // Shifting back down restores the 24-bit value with its sign: bytes FF FF FF give -1, and
        // 00 00 80 give -8388608, which scales to -1.
        return static_cast<float>(value >> 8) / 8388608.0f;
    }
    // Only 32-bit PCM gets here, as ParseFormat lets no other width through.
    default: return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
    }
}

} // namespace

std::optional<WavFile> WavFile::Decode(std::span<const std::uint8_t> bytes, std::string& reason) {
    // The length test comes first because the id checks read up to byte 12. The size field at byte
    // 4 is not consulted; the real byte count sets the limits.
    if (bytes.size() < 12 || !IsId(bytes, 0, "RIFF") || !IsId(bytes, 8, "WAVE")) {
        reason = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::optional<std::span<const std::uint8_t>> formatChunk;
    std::optional<std::span<const std::uint8_t>> dataChunk;
    // Sizes are 64-bit here, so a declared size near 4 GiB cannot wrap the offset.
    std::uint64_t at = 12;
    // Fewer than 8 trailing bytes cannot hold a chunk header and are ignored. Every pass moves
    // forward by at least 8, so the walk ends.
    while (at + ChunkHeaderSize <= bytes.size()) {
        const std::uint64_t size = U32(&bytes[at + 4]);
        const std::uint64_t body = at + ChunkHeaderSize;
        // Must come before subspan, which requires the range to lie inside the data.
        if (body + size > bytes.size()) {
            const std::string id(reinterpret_cast<const char*>(&bytes[at]), 4);
            reason = "chunk '" + id + "' runs past the end of the file";
            return std::nullopt;
        }
        const auto chunk = bytes.subspan(body, size);
        // The first chunk of each kind counts and repeats are skipped. Both are only noted here,
        // so they may come in either order.
        if (IsId(bytes, at, "fmt ") && !formatChunk) {
            formatChunk = chunk;
        } else if (IsId(bytes, at, "data") && !dataChunk) {
            dataChunk = chunk;
        }
        // A 5-byte body at offset 20 ends at 25, and the next header starts at 26. After the last
        // chunk this may pass the end by one, which the loop test handles.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    if (!formatChunk) {
        reason = "no format chunk";
        return std::nullopt;
    }
    if (!dataChunk) {
        reason = "no data chunk";
        return std::nullopt;
    }
    const std::optional<Format> format = ParseFormat(*formatChunk, reason);
    if (!format) {
        return std::nullopt;
    }
    const std::size_t block = static_cast<std::size_t>(format->BlockAlign);
    // The remainder is well defined because ParseFormat admits no zero block size. This also
    // guarantees a sample for every channel of the last frame.
    if (dataChunk->empty() || dataChunk->size() % block != 0) {
        reason = "data size " + std::to_string(dataChunk->size()) + " is not a whole number of " +
                 std::to_string(block) + "-byte frames";
        return std::nullopt;
    }
    const std::size_t sampleBytes = static_cast<std::size_t>(format->Bits / 8);
    // Counts samples over all channels: 176400 bytes of 16-bit stereo are 88200 samples, or 44100
    // frames.
    const std::size_t count = dataChunk->size() / sampleBytes;
    // Keeps sample and frame numbers within int, the type the mixer uses to index frames.
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        reason = "too long";
        return std::nullopt;
    }
    std::vector<float> samples(count);
    const std::uint8_t* data = dataChunk->data();
    if (format->Tag == FormatPcm && format->Bits == 16) {
        // The common form, in a loop of its own that the compiler can vectorise.
        for (std::size_t i = 0; i < count; ++i) {
            // Same scaling as the 16-bit case in DecodeSample; change both together.
            samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(data + 2 * i))) / 32768.0f;
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            samples[i] = DecodeSample(data + i * sampleBytes, *format);
        }
    }
    return WavFile(static_cast<int>(format->SampleRate), format->Channels, std::move(samples));
}

std::optional<WavFile> WavFile::Read(const std::string& filePath, std::string& reason) {
    std::ifstream file(filePath, std::ios::binary);
    if (!file) {
        reason = "cannot open '" + filePath + "'";
        return std::nullopt;
    }
    // One read of the whole file: a byte-wise copy costs more than the decode.
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    // tellg reports failure as -1, which the size test catches. An empty file reads zero bytes
    // successfully and is then refused by Decode as not being RIFF/WAVE.
    if (size < 0 || !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        reason = "cannot read '" + filePath + "'";
        return std::nullopt;
    }
    return Decode(bytes, reason);
}

} // namespace engine
