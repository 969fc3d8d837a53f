/*
 * Converts colours to and from hex text and hue, saturation and value, and blends them. Text
 * passes through bytes both ways, so a colour written by ToHex and parsed again comes back clamped
 * and rounded to steps of 1/255. Hue is handled as six sectors in both directions.
 */
#include "engine/math/Colour.h"

#include "engine/math/Mathf.h"

#include <initializer_list>
#include <ostream>

namespace engine {
namespace {

// Gives -1 for any other character, which Parse tests before it combines two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// NaN counts as 0 so that a bad channel cannot reach the integer conversion.
int ToByte(float channel) {
    if (!(channel > 0)) return 0;
    if (channel >= 1) return 255;
    // The channel is strictly between 0 and 1 here; 0.5 gives 127.5, which rounds to the even 128.
    return RoundToIntHalfEven(channel * 255);
}

} // namespace

Colour Colour::Lerp(Colour from, Colour to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

std::optional<Colour> Colour::Parse(std::string_view text) {
    // The length is tested first, so empty text is never indexed.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts opaque for the seven-character form, which fills only three bytes.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t index = 0; index * 2 + 1 < text.size(); ++index) {
        const int high = HexDigit(text[index * 2 + 1]);
        const int low = HexDigit(text[index * 2 + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[index] = static_cast<uint8_t>(high * 16 + low);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Colour::ToHex() const {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text = "#";
    for (const float channel : {r, g, b, a}) {
        const int byte = ToByte(channel);
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

void Colour::RgbToHsv(Colour colour, float& h, float& s, float& v) {
    const float high = Max(colour.r, Max(colour.g, colour.b));
    const float low = Min(colour.r, Min(colour.g, colour.b));
    const float range = high - low;
    v = high;
    // Black would divide by zero, so its saturation is 0.
    s = high > 0 ? range / high : 0;
    if (range <= 0) {
        h = 0;
        return;
    }
    // Hue in sixths of the circle: red at 0, green at 2, blue at 4.
    float sixths = 0;
    // Exact comparison works because high is a copy of one of the channels.
    if (high == colour.r) {
        sixths = (colour.g - colour.b) / range;
    } else if (high == colour.g) {
        sixths = 2 + (colour.b - colour.r) / range;
    } else {
        sixths = 4 + (colour.r - colour.g) / range;
    }
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 sixths, wrapped to about
    // 0.917.
    h = Repeat(sixths / 6, 1);
}

// For h 0.25 with s and v at 1, sixths is 1.5, so sector 1 with fraction 0.5 gives (0.5, 1, 0).
Colour Colour::HsvToRgb(float h, float s, float v) {
    const float sixths = Repeat(h, 1) * 6;
    const int sector = Min(FloorToInt(sixths), 5);
    const float fraction = sixths - static_cast<float>(sector);
    // Within a sector one channel stays at v and one at p, while the third falls along q or rises
    // along t.
    const float p = v * (1 - s);
    const float q = v * (1 - s * fraction);
    const float t = v * (1 - s * (1 - fraction));
    switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

std::ostream& operator<<(std::ostream& out, Colour c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

} // namespace engine
