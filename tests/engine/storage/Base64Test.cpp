/*
 * Checks Base64 in both directions on known pairs and on all byte values, and that decoding is
 * strict about length, padding, leftover bits and alphabet.
 */
#include "engine/storage/Base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64Test, MatchesStandardVectorsBothWays) {
    // The last pair reaches both symbols outside letters and digits: fb ff splits into 62, 63 and
    // 60, which are +, / and 8.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
}

TEST(Base64Test, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes += static_cast<char>(value);
    }
    for (size_t length = 0; length <= 3; ++length) {
        // The samples have 256, 255, 254 and 253 bytes, so all three remainders modulo 3, and with
        // them each padding form, occur.
        const std::string sample = bytes.substr(length);
        EXPECT_EQ(Base64::Decode(Base64::Encode(sample)), sample);
    }
}

TEST(Base64Test, RejectsMalformedText) {
    // In "Zh==" the h stands for 33, binary 100001. Only its top two bits belong to the byte, and
    // the low four must be zero, as in "Zg==".
    const std::string_view bad[] = {
        "Zg",       "Zg=",      "Zm9vY",   // length not a multiple of 4
        "Z===",     "====",     "Zm=v",     "Zm8=Zm8=", // misplaced padding
        "Zh==",     "Zm9=",     // bits left over after the last byte
        "Zm9v\n",   "Zm 9",     "-_8=",     std::string_view("Zm\0v", 4), // outside the alphabet
    };
    for (const std::string_view text : bad) {
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << testing::PrintToString(text);
    }
}

} // namespace
} // namespace engine
