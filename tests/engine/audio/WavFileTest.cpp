/*
 * Hand-made WAV bytes go through WavFile::Decode, and one file on disk through WavFile::Read, to
 * check the decoded samples and the reason given for a refusal. Le turns a number into
 * little-endian bytes, Samples joins several of them, and File wraps such data in a format and a
 * data chunk under a RIFF header. The two table tests loop over named cases, and the name is
 * traced so that a failure points at its row.
 */
#include "WavBytes.h"

#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace engine::test {
namespace {

// Low byte first: Le(0x800000, 3) gives 00 00 80, and bits above the requested width are dropped.
// Ask for at most 4 bytes, since a shift by 32 or more is undefined for this type.
std::vector<std::uint8_t> Le(std::uint32_t value, int bytes) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return out;
}

// Values are raw bit patterns at the sample's width, so negatives are written in two's complement:
// 0xC000 stands for -16384 at 2 bytes.
std::vector<std::uint8_t> Samples(const std::vector<std::uint32_t>& values, int bytes) {
    std::vector<std::uint8_t> out;
    for (const std::uint32_t value : values) {
        const std::vector<std::uint8_t> one = Le(value, bytes);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

// The data size is written exactly as given and no pad byte is added, so an odd-sized chunk can be
// tested as it stands. DecodesEverySampleFormatToFloats relies on the default rate.
std::vector<std::uint8_t> File(std::uint16_t tag, std::uint16_t channels, std::uint16_t bits,
                               const std::vector<std::uint8_t>& data, std::uint32_t rate = 22050) {
    WavBytes wav;
    wav.Format(tag, channels, rate, bits).Id("data").U32(static_cast<std::uint32_t>(data.size())).Raw(data);
    return wav.Riff();
}

struct DecodeCase {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    int Channels;
    std::vector<float> Expected; // interleaved
};

TEST(WavFileTest, DecodesEverySampleFormatToFloats) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The format chunk's 40 bytes are the 16 basic ones, a 2-byte extension size and the 22 bytes
    // it announces: 2 valid bits, 4 channel mask, 16 subformat. The subformat starts with 3, the
    // tag File uses for float.
    WavBytes extensible;
    extensible.Id("fmt ").U32(40).U16(0xFFFE).U16(1).U32(22050).U32(22050 * 4).U16(4).U16(32);
    extensible.U16(22).U16(32).U32(4).U16(3).Raw(std::vector<std::uint8_t>(14, 0)); // subformat: float
    extensible.Id("data").U32(4).Raw(Le(std::bit_cast<std::uint32_t>(0.5f), 4));
    // Integer samples are divided by the size of their most negative value. 8-bit data is unsigned
    // around 128, so 255 becomes (255 - 128) / 128; 24-bit 0xFFFFFF is -1 and becomes -1/8388608,
    // which also proves the sign is extended.
    const DecodeCase cases[] = {
        {"pcm8", File(1, 1, 8, {0, 128, 255}), 1, {-1.0f, 0.0f, 127.0f / 128.0f}},
        {"pcm16 stereo", File(1, 2, 16, Samples({0x8000, 0, 0x4000, 0x7FFF}, 2)), 2,
         {-1.0f, 0.0f, 0.5f, 32767.0f / 32768.0f}},
        {"pcm24", File(1, 1, 24, Samples({0x800000, 0x400000, 0xFFFFFF}, 3)), 1, {-1.0f, 0.5f, -1.0f / 8388608.0f}},
        {"pcm32", File(1, 1, 32, Samples({0x80000000u, 0x40000000u}, 4)), 1, {-1.0f, 0.5f}},
        {"float32, NaN silenced",
         File(3, 1, 32, Samples({std::bit_cast<std::uint32_t>(-0.75f), std::bit_cast<std::uint32_t>(nan)}, 4)), 1,
         {-0.75f, 0.0f}},
        {"extensible float", extensible.Riff(), 1, {0.5f}},
    };
    for (const DecodeCase& test : cases) {
        SCOPED_TRACE(test.Name);
        std::string reason;
        const std::optional<WavFile> wav = WavFile::Decode(test.Bytes, reason);
        ASSERT_TRUE(wav) << reason;
        EXPECT_EQ(wav->SampleRate(), 22050);
        EXPECT_EQ(wav->Channels(), test.Channels);
        // Must stop the test on a mismatch, or the loop would ask for samples beyond the decoded
        // frames.
        ASSERT_EQ(wav->Frames() * test.Channels, static_cast<int>(test.Expected.size()));
        for (int i = 0; i < static_cast<int>(test.Expected.size()); ++i) {
            const float expected = test.Expected[static_cast<std::size_t>(i)];
            // Interleaved index to frame and channel: in stereo, index 3 is frame 1, channel 1.
            EXPECT_FLOAT_EQ(wav->Sample(i / test.Channels, i % test.Channels), expected);
        }
    }
}

TEST(WavFileTest, SkipsOtherChunksWithTheirPaddingInAnyOrder) {
    WavBytes wav;
    // Data comes before the format here, so the decoder cannot interpret samples as it meets them.
    // 0xC000 is -16384, and -16384 / 32768 gives the -0.5 checked below.
    wav.Id("data").U32(4).Raw(Samples({0x4000, 0xC000}, 2));
    wav.Id("LIST").U32(3).Raw({'a', 'b', 'c', 0}); // odd size, one pad byte
    wav.Format(1, 1, 8000, 16);
    std::string reason;
    const std::optional<WavFile> decoded = WavFile::Decode(wav.Riff(), reason);
    ASSERT_TRUE(decoded) << reason;
    EXPECT_EQ(decoded->Frames(), 2);
    EXPECT_FLOAT_EQ(decoded->Sample(1, 0), -0.5f);
    EXPECT_FLOAT_EQ(decoded->Sample(1, 1), -0.5f); // mono answers for both sides
    EXPECT_FLOAT_EQ(decoded->Seconds(), 2.0f / 8000.0f);
}

struct BadCase {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    const char* Reason;
};

// Each expected reason is only a fragment of the message, so the wording around it may change
// freely.
TEST(WavFileTest, RejectsMalformedFilesWithAReason) {
    const std::vector<std::uint8_t> good = File(1, 1, 16, {0, 0});
    // One byte short: the data chunk still declares 2 bytes but only 1 is left.
    std::vector<std::uint8_t> truncated = good;
    truncated.pop_back();
    // With a size this large, an end position added up in 32 bits would wrap round to a small
    // number and seem to fit.
    WavBytes huge;
    huge.Format(1, 1, 8000, 16).Id("data").U32(0xFFFFFFFF).Raw({0, 0});
    WavBytes shortFormat;
    shortFormat.Id("fmt ").U32(8).U16(1).U16(1).U32(8000).Id("data").U32(2).Raw({0, 0});
    // Two channels of 16 bits make a block of 4 bytes, but 3 is declared.
    WavBytes badBlock;
    badBlock.Id("fmt ").U32(16).U16(1).U16(2).U32(8000).U32(32000).U16(3).U16(16).Id("data").U32(4).Raw({0, 0, 0, 0});
    WavBytes noData;
    noData.Format(1, 1, 8000, 16);
    WavBytes noFormat;
    noFormat.Id("data").U32(2).Raw({0, 0});
    WavBytes riffOnly;
    const BadCase cases[] = {
        {"empty", {}, "not a RIFF"},
        {"wrong magic", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF"},
        {"truncated data", truncated, "runs past the end"},
        {"huge declared size", huge.Riff(), "runs past the end"},
        {"short format chunk", shortFormat.Riff(), "too short"},
        {"adpcm", File(2, 1, 4, {0, 0}), "unsupported sample format"},
        {"12-bit pcm", File(1, 1, 12, {0, 0, 0}), "unsupported sample format"},
        {"64-bit float", File(3, 1, 64, std::vector<std::uint8_t>(8)), "unsupported sample format"},
        {"three channels", File(1, 3, 16, std::vector<std::uint8_t>(6)), "channel count"},
        {"zero rate", File(1, 1, 16, {0, 0}, 0), "sample rate"},
        {"block size", badBlock.Riff(), "block size"},
        {"odd data size", File(1, 1, 16, {0, 0, 0}), "whole number"},
        {"empty data", File(1, 1, 16, {}), "whole number"},
        {"no data chunk", noData.Riff(), "no data chunk"},
        {"no format chunk", noFormat.Riff(), "no format chunk"},
        {"header only", riffOnly.Riff(), "no format chunk"},
    };
    for (const BadCase& test : cases) {
        SCOPED_TRACE(test.Name);
        std::string reason;
        EXPECT_FALSE(WavFile::Decode(test.Bytes, reason));
        EXPECT_NE(reason.find(test.Reason), std::string::npos) << reason;
    }
}

TEST(WavFileTest, ReadsFilesAndExplainsMissingOnes) {
    const std::filesystem::path path = TempAudioDir("wavfile") / "tone.wav";
    WriteFile(path, Pcm16Wav(Constant(480, 0.5f)));
    std::string reason;
    const std::optional<WavFile> wav = WavFile::Read(path.string(), reason);
    ASSERT_TRUE(wav) << reason;
    EXPECT_EQ(wav->Frames(), 480);
    // 0.5 is stored as 16384 after rounding 16383.5; the tolerance spans about three 16-bit steps.
    EXPECT_NEAR(wav->Sample(100, 0), 0.5f, 1e-4f);

    EXPECT_FALSE(WavFile::Read((path.parent_path() / "missing.wav").string(), reason));
    EXPECT_NE(reason.find("cannot open"), std::string::npos) << reason;
    std::filesystem::remove_all(path.parent_path());
}

} // namespace
} // namespace engine::test
