#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// AES-256 in CBC mode with PKCS#7 padding. Error messages never include key material.
class Aes256Cbc {
public:
    static constexpr size_t KeySize = 32;
    static constexpr size_t IvSize = 16;
    static constexpr size_t BlockSize = 16;

    using Key = std::array<uint8_t, KeySize>;
    using Iv = std::array<uint8_t, IvSize>;

    // Always a positive multiple of 16 bytes, since padding adds a full block to aligned input;
    // empty only when the cipher itself failed, which is logged.
    static std::string Encrypt(std::string_view plain, std::span<const uint8_t, KeySize> key,
                               std::span<const uint8_t, IvSize> iv);
    // nullopt for a length that is not a positive multiple of 16, a bad padding (which is how a
    // wrong key usually shows) or any other cipher error.
    static std::optional<std::string> Decrypt(std::string_view cipher, std::span<const uint8_t, KeySize> key,
                                              std::span<const uint8_t, IvSize> iv);

    // Keys and IVs come from build settings as hex text: exactly 2 * N digits, either case.
    template <size_t N>
    static std::optional<std::array<uint8_t, N>> ParseHex(std::string_view text) {
        std::array<uint8_t, N> bytes{};
        if (!DecodeHex(text, bytes)) {
            return std::nullopt;
        }
        return bytes;
    }

    static std::optional<Key> KeyFromHex(std::string_view text) { return ParseHex<KeySize>(text); }
    static std::optional<Iv> IvFromHex(std::string_view text) { return ParseHex<IvSize>(text); }

private:
    static bool DecodeHex(std::string_view text, std::span<uint8_t> bytes);
};

} // namespace engine
