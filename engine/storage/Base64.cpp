/*
 * Converts between raw bytes and Base64 text, three bytes to four digits. Encode works in whole
 * groups and pads the last one, while Decode strips the padding and feeds six bits at a time into
 * an accumulator that gives up a byte once eight are waiting. Both rely on the same Alphabet, from
 * which the decode table is built at compile time.
 */
#include "engine/storage/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t NotInAlphabet = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(NotInAlphabet);
    for (size_t index = 0; index < Alphabet.size(); ++index) {
        table[static_cast<unsigned char>(Alphabet[index])] = static_cast<int8_t>(index);
    }
    return table;
}

constexpr std::array<int8_t, 256> DecodeTable = MakeDecodeTable();

// The longer ending is tested first, since "==" also ends with '='. A third '=' stays among the
// digits, where Decode rejects it.
size_t PaddingLength(std::string_view text) {
    if (text.ends_with("==")) return 2;
    if (text.ends_with('=')) return 1;
    return 0;
}

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t index = 0;
    for (; index + 3 <= bytes.size(); index += 3) {
        const uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[index])) << 16 |
                               static_cast<uint32_t>(static_cast<unsigned char>(bytes[index + 1])) << 8 |
                               static_cast<unsigned char>(bytes[index + 2]);
        text += Alphabet[group >> 18 & 0x3F];
        text += Alphabet[group >> 12 & 0x3F];
        text += Alphabet[group >> 6 & 0x3F];
        text += Alphabet[group & 0x3F];
    }
    const size_t rest = bytes.size() - index;
    if (rest == 0) {
        return text;
    }
    // One byte left, "M" (0x4D), gives digits 19 and 16, so "TQ==".
    uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[index])) << 16;
    if (rest == 2) {
        group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[index + 1])) << 8;
    }
    text += Alphabet[group >> 18 & 0x3F];
    text += Alphabet[group >> 12 & 0x3F];
    text += rest == 2 ? Alphabet[group >> 6 & 0x3F] : '=';
    text += '=';
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    const size_t padding = PaddingLength(text);
    const std::string_view digits = text.substr(0, text.size() - padding);
    std::string bytes;
    bytes.reserve(digits.size() * 3 / 4);
    uint32_t bits = 0;
    int bitCount = 0;
    for (const char digit : digits) {
        const int8_t value = DecodeTable[static_cast<unsigned char>(digit)];
        if (value == NotInAlphabet) {
            return std::nullopt; // also catches '=' before the end
        }
        // At most 12 bits are unread at this point, so the mask drops only bits already turned
        // into bytes.
        bits = (bits << 6 | static_cast<uint32_t>(value)) & 0xFFFFFF;
        bitCount += 6;
        // For "TQ==", 12 bits hold 1232: 1232 >> 4 is 77, "M", and the 4 bits left are zero.
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>(bits >> bitCount & 0xFF);
        }
    }
    // Leftover bits must be zero, or two different texts would decode to the same bytes.
    if ((bits & ((1u << bitCount) - 1)) != 0) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace engine
