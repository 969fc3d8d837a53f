/*
 * Tests AES-256-CBC encryption with PKCS#7 padding against a published vector, by round trips
 * around the block size, and with damaged input. The fixture parses one key and IV that its tests
 * share; the hex parser has a test of its own.
 */
#include "engine/storage/Aes256Cbc.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt).
constexpr std::string_view NistKey = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
constexpr std::string_view NistIv = "000102030405060708090a0b0c0d0e0f";
constexpr std::string_view NistPlain = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                       "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
constexpr std::string_view NistCipher = "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
// The block that PKCS#7 appends to the aligned NIST text, as `openssl enc -aes-256-cbc` computes it.
constexpr std::string_view PaddingBlock = "3f461796d6b0d6b2e0c2a72b4d80e644";

// Turns each pair of digits into a byte, so the text must have an even length. It does not use
// ParseHex, which keeps the expected bytes independent of the code under test.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (size_t index = 0; index < hex.size(); index += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(index, 2)), nullptr, 16));
    }
    return bytes;
}

class Aes256CbcTest : public ::testing::Test {
protected:
    const Aes256Cbc::Key _key = *Aes256Cbc::KeyFromHex(NistKey);
    const Aes256Cbc::Iv _iv = *Aes256Cbc::IvFromHex(NistIv);
};

TEST_F(Aes256CbcTest, MatchesKnownAnswer) {
    const std::string cipher = Aes256Cbc::Encrypt(FromHex(NistPlain), _key, _iv);
    EXPECT_EQ(cipher, FromHex(NistCipher) + FromHex(PaddingBlock));
    EXPECT_EQ(Aes256Cbc::Decrypt(cipher, _key, _iv), FromHex(NistPlain));
}

TEST_F(Aes256CbcTest, RoundTripsAcrossBlockBoundaries) {
    for (const size_t size : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        SCOPED_TRACE(size);
        std::string plain(size, '\0');
        for (size_t index = 0; index < size; ++index) {
            // The cast wraps modulo 256, and as 7 is odd the 1000-byte text contains every byte
            // value, zero included.
            plain[index] = static_cast<char>(index * 7);
        }
        const std::string cipher = Aes256Cbc::Encrypt(plain, _key, _iv);
        // Sizes 0 and 15 give 16 bytes, while 16 and 17 give 32: a text that fills its last block
        // gets a whole block of padding.
        EXPECT_EQ(cipher.size(), (size / 16 + 1) * 16) << "padding always adds at least one byte";
        EXPECT_EQ(Aes256Cbc::Decrypt(cipher, _key, _iv), plain);
    }
}

TEST_F(Aes256CbcTest, DamagedInputOrWrongKeyGivesNullopt) {
    const std::string cipher = Aes256Cbc::Encrypt("the player's save file", _key, _iv);
    // The text has 22 bytes, so 10 bytes of padding fill the second block.
    ASSERT_EQ(cipher.size(), 32u);
    Aes256Cbc::Key wrongKey = _key;
    // One flipped key bit scrambles the whole decrypted text, and the padding no longer fits.
    // Garbage can end in valid padding by chance, about once in 256, so the fixed inputs matter:
    // they make the outcome repeat.
    wrongKey[0] ^= 1;
    std::string garbled = cipher;
    garbled.back() ^= 0x55;

    EXPECT_EQ(Aes256Cbc::Decrypt(cipher, wrongKey, _iv), std::nullopt);
    EXPECT_EQ(Aes256Cbc::Decrypt(garbled, _key, _iv), std::nullopt);
    // The first block alone decrypts to "the player's sav", whose last byte is no valid padding
    // length.
    EXPECT_EQ(Aes256Cbc::Decrypt(cipher.substr(0, 16), _key, _iv), std::nullopt) << "last block cut off";
    // Ciphertext is at least one block and a multiple of 16 bytes long; none of these lengths is.
    for (const size_t length : {0u, 1u, 15u, 17u, 31u}) {
        EXPECT_EQ(Aes256Cbc::Decrypt(cipher.substr(0, length), _key, _iv), std::nullopt) << length;
    }
}

TEST(Aes256CbcHexTest, ParsesOnlyExactHex) {
    // Two bytes need exactly four digits in either case. The refused texts are too short, too
    // long, hold a letter past f, and hold a space.
    EXPECT_EQ(Aes256Cbc::ParseHex<2>("aBcD"), (std::array<uint8_t, 2>{0xAB, 0xCD}));
    EXPECT_EQ(Aes256Cbc::ParseHex<2>("abc"), std::nullopt);
    EXPECT_EQ(Aes256Cbc::ParseHex<2>("abcdef"), std::nullopt);
    EXPECT_EQ(Aes256Cbc::ParseHex<2>("abcg"), std::nullopt);
    EXPECT_EQ(Aes256Cbc::ParseHex<2>("ab d"), std::nullopt);
    EXPECT_EQ(Aes256Cbc::KeyFromHex(NistIv), std::nullopt) << "an IV is too short for a key";
}

} // namespace
} // namespace engine
