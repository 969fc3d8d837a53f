#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Linear RGBA, each channel nominally in [0, 1].
struct Colour {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Colour() = default;
    constexpr Colour(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static const Colour White;
    static const Colour Black;
    static const Colour Clear;
    static const Colour Red;
    static const Colour Green;
    static const Colour Blue;
    static const Colour Yellow;
    static const Colour Grey;
    static const Colour Cyan;
    static const Colour Magenta;

    static Colour Lerp(Colour from, Colour to, float t);
    static constexpr Colour LerpUnclamped(Colour from, Colour to, float t);

    // "#RRGGBB" or "#RRGGBBAA", hex digits in either case; anything else gives nullopt.
    static std::optional<Colour> Parse(std::string_view text);
    static constexpr Colour FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBBAA" in upper case; channels are clamped to [0, 1] and rounded to the nearest byte.
    std::string ToHex() const;

    // Hue, saturation and value all in [0, 1]; alpha plays no part (HsvToRgb gives alpha 1).
    static void RgbToHsv(Colour colour, float& h, float& s, float& v);
    static Colour HsvToRgb(float h, float s, float v);

    // Exact, channel by channel.
    constexpr bool operator==(const Colour&) const = default;
};

inline constexpr Colour Colour::White{1, 1, 1, 1};
inline constexpr Colour Colour::Black{0, 0, 0, 1};
inline constexpr Colour Colour::Clear{0, 0, 0, 0};
inline constexpr Colour Colour::Red{1, 0, 0, 1};
inline constexpr Colour Colour::Green{0, 1, 0, 1};
inline constexpr Colour Colour::Blue{0, 0, 1, 1};
inline constexpr Colour Colour::Yellow{1, 1, 0, 1};
inline constexpr Colour Colour::Grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Colour Colour::Cyan{0, 1, 1, 1};
inline constexpr Colour Colour::Magenta{1, 0, 1, 1};

// Component-wise, alpha included: tinting.
constexpr Colour operator*(Colour x, Colour y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Colour operator*(Colour c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a * factor}; }
constexpr Colour operator*(float factor, Colour c) { return c * factor; }
constexpr Colour operator+(Colour x, Colour y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Colour operator-(Colour x, Colour y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }

constexpr Colour Colour::LerpUnclamped(Colour from, Colour to, float t) { return from + (to - from) * t; }

std::ostream& operator<<(std::ostream& out, Colour c);

} // namespace engine
